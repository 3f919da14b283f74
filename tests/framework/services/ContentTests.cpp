/*
 * Tests how versioned content travels from a local web server to the disk cache and to the code
 * that asks for it, and how the moments of a start wait for that content. Most tests publish or
 * remove files on the server, start again so that the new version list is read, ask for a resource
 * and then compare results, request counts and log lines. The later ones register consumers and
 * follow a moment through failure, restart and retry. State is shared between steps through the
 * server's folder, the data folder on disk and the singletons, so the order of publishing, waiting
 * and restarting matters.
 */
#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/model/AssetBundle.h"
#include "engine/net/Network.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "framework/foundation/execution/Routines.h"
#include "framework/services/config/App.h"
#include "framework/services/config/BackendLink.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"
#include "framework/services/content/VersionHandler.h"
#include "framework/services/launch/Deeplink.h"
#include "framework/services/resources/ResourceConsumers.h"
#include "framework/services/resources/ResourceProvider.h"
#include "framework/services/scoring/ScoringDefinition.h"
#include "framework/services/texts/Texts.h"
#include "framework/services/web/HttpRequestHelper.h"
#include "framework/services/web/ResourceLoader.h"
#include "framework/services/web/WebRequestPromise.h"
#include "tests/engine/model/Glb.h"
#include "tests/support/ServerTest.h"
#include "tests/support/TestWebServer.h"

namespace Praxim {
namespace {

namespace fs = std::filesystem;
using enum AccessMoment;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

// The server's content can be changed while a test runs. What a test publishes is noticed only
// after a new start has read the version list.
class ContentTest : public ServerTest {
protected:
    ContentTest() : ServerTest({.Editable = true}) {}

    static VersionHandler& Handler() { return VersionHandler::Instance(); }
    // The folders are the client company's and the module's names, so another module has a cache
    // of its own.
    fs::path Cached(std::string_view path) const { return dataFolder.Path() / "sample/safety" / path; }
    std::string Text(std::string_view name) { return Await(VersionedText::Get(name)); }

    /// Lets the start's own downloads end, and starts again with what has been published since.
    void StartAgain() {
        AwaitMoment();
        Restart();
        AwaitMoment();
    }

    // Replaces the whole list. A name that is not among the entries is then no longer listed, even
    // if its file is still on the server.
    void PublishList(std::string_view entries) {
        Publish("Versions.xml", fmt::format("<Versions>{}</Versions>", entries));
    }

    template <class T>
    bool IsMissing(const PromiseOf<T>& promise) {
        // True only for a promise that was rejected, and for this exception; a promise that
        // resolves or fails otherwise gives false. Settles has to come first, as it runs the
        // frames until there is a failure to read.
        return !Settles(promise) && promise.Failure().template Is<MissingResourceException>();
    }
};

TEST_F(ContentTest, IsFetchedOnceThenServedFromDiskUntilItsVersionChanges) {
    AwaitMoment();
    // The three bytes at the front are the UTF-8 byte order mark, which must not end up in the
    // text.
    Publish("Texts/Motto.txt", "\xEF\xBB\xBFMind the gap");
    StartAgain();
    EXPECT_EQ(Text("Motto"), "Mind the gap");
    // No frame is run between the call and the check, so a text once loaded is there at once.
    EXPECT_TRUE(VersionedText::Get("Motto").IsResolved());
    // The start may fetch texts of its own, so later counts are compared with this one and not
    // with a fixed number.
    const size_t fileRequests = Requests("/Texts/").size();

    StartAgain();
    EXPECT_EQ(Text("Motto"), "Mind the gap");
    EXPECT_THAT(Requests("/Texts/"), SizeIs(fileRequests));

    Publish("Texts/Motto.txt", "Mind the step");
    StartAgain();
    EXPECT_TRUE(Handler().ShouldDownloadResource("Motto"));
    EXPECT_EQ(Text("Motto"), "Mind the step");
    // One request for the changed text, and none for the other texts.
    EXPECT_THAT(Requests("/Texts/"), SizeIs(fileRequests + 1));

    server.Stop();
    StartAgain();
    // Only the version list is asked for in vain. The text comes from the copy on disk.
    EXPECT_EQ(log.Take("Failed to download 'versions'"), 1);
    EXPECT_EQ(Text("Motto"), "Mind the step");
}

TEST_F(ContentTest, WhatIsNotPublishedComesFromThePackageOrIsMissing) {
    WriteResource("safety/Texts/Motto.json", "packaged");
    WriteResource("safety/Images/logo2.png", Files::Read(server.ContentFolder() / "content/Images/cap.png"));
    EXPECT_EQ(Text("Motto.json"), "packaged");
    // A packaged text alone does not make GetNow answer.
    EXPECT_EQ(VersionedText::GetNow("Motto"), std::nullopt);
    EXPECT_EQ(Await(VersionedTexture::Get("logo2"))->Width(), 400);

    // The name climbs out of the module's folder. It has to be reported as missing and not read
    // from there.
    EXPECT_TRUE(IsMissing(VersionedText::Get("../../Config/ApplicationConfiguration")));
    EXPECT_TRUE(IsMissing(VersionedSprite::Get("nothing")));
    EXPECT_TRUE(IsMissing(VersionedAudioClip::Get("nothing")));
    EXPECT_TRUE(IsMissing(VersionedVideo::Get("nothing")));
    EXPECT_TRUE(IsMissing(VersionedAssetBundle::Get("nothing")));
}

TEST_F(ContentTest, RequestsShareOneDownloadAndOnePicture) {
    // Both requests are made before the version list has been fetched, so they have to wait for
    // it.
    const auto early = VersionedTexture::Get("cap");
    VersionedTexture::Cache("boots");
    ASSERT_TRUE(StepUntil([] { return Handler().HasFetchedVersions(); }));
    const auto sprite = VersionedSprite::Get("cap");
    const auto joined = VersionedTexture::Get("boots");

    // Compares the objects and not their contents: the sprite is made on the very texture that the
    // first request received.
    EXPECT_EQ(Await(sprite)->GetTexture(), Await(early));
    EXPECT_EQ(Await(VersionedTexture::Get("cap")), early.Value());
    EXPECT_EQ(Await(joined)->Name(), "boots");
    // Five requests for two pictures, cap three times and boots twice, cost one download each.
    EXPECT_THAT(Requests("/Images/"), SizeIs(2));
    EXPECT_GT(Await(VersionedAudioClip::Get("fire-alarm"))->Length(), 0);
}

TEST_F(ContentTest, AnActorBundleIsLoadedOnceForEveryoneWhoAsks) {
    AwaitMoment();
    Publish(
        "Actors/Foreman.bundle",
        AssetBundle::Pack(std::vector<std::pair<std::string, std::string>>{{"Foreman.glb", Glb::Character().Build()}}));
    // Listed and downloaded like any bundle, but it cannot be unpacked. The caller sees it as
    // missing, and the log has the reason.
    Publish("Actors/Broken.bundle", "not an archive");
    StartAgain();
    const auto first = VersionedAssetBundle::Get("Foreman");
    // Asked for before the first request has been awaited, so both must end with the same bundle
    // and not load it twice. The request after the load gets that one too.
    const auto second = VersionedAssetBundle::Get("Foreman");
    const std::shared_ptr<AssetBundle> bundle = Await(first);
    EXPECT_EQ(Await(second), bundle);
    EXPECT_THAT(bundle->GetAllAssetNames(), ElementsAre("Foreman.glb"));
    EXPECT_TRUE(bundle->LoadAsset("Foreman.glb"));
    EXPECT_EQ(Await(VersionedAssetBundle::Get("Foreman")), bundle);

    EXPECT_TRUE(IsMissing(VersionedAssetBundle::Get("Broken")));
    EXPECT_GE(log.Take("Failed to load AssetBundle!"), 1);
}

TEST_F(ContentTest, AVideoStreamsWhileItIsSaved) {
    AwaitMoment();
    // The copy captured by the callback and this one stand for the same promise, so resolving the
    // copy ends the wait below.
    const Promise saved;
    VersionedVideo::Cache("safe-lift", Detached([saved] { saved.Resolve(); }));
    // The value is read without a wait: until the file is saved, the answer is the address on the
    // server, ready at once.
    EXPECT_THAT(VersionedVideo::Get("safe-lift").Value(), StartsWith(server.Address()));
    EXPECT_FALSE(VersionedVideo::IsCached("safe-lift"));
    EXPECT_EQ(Handler().CurrentDownloadCount(), 1);

    Await(saved);
    // The same call now gives the path of the saved file.
    EXPECT_EQ(VersionedVideo::Get("safe-lift").Value(), Cached("Videos/safe-lift.mp4"));
    EXPECT_TRUE(VersionedVideo::IsCached("safe-lift"));
    EXPECT_EQ(Handler().CurrentDownloadCount(), 0);

    // Nothing to download, so nothing ends.
    bool ended = false;
    VersionedVideo::Cache("safe-lift", Detached([&ended] { ended = true; }));
    StepSeconds(1);
    EXPECT_FALSE(ended);
}

TEST_F(ContentTest, ADamagedOrDeletedCopyIsFetchedAgain) {
    Await(VersionedTexture::Get("cap"));
    const std::string levels = Text("Levels");
    // One copy has the wrong contents and the other is gone. The start that follows also drops
    // what is held in memory, so both have to come from the disk or the server.
    Files::Write(Cached("Images/cap.png"), "no picture");
    fs::remove(Cached("Texts/Levels.xml"));
    StartAgain();
    EXPECT_EQ(Await(VersionedTexture::Get("cap"))->Width(), 400);
    EXPECT_EQ(Text("Levels"), levels);

    Handler().PurgeCache();
    Restart();
    // Looked at right after the restart, without waiting for the moment, whose downloads would
    // create the folder again.
    EXPECT_FALSE(fs::exists(Cached("")));
}

TEST_F(ContentTest, AnErrorPageLeavesTheCachedFileAndItsVersion) {
    const std::string levels = Text("Levels");
    const int version = Handler().GetLocalVersion("Levels");
    AwaitMoment();
    // The list still names the file, so the client asks for it and receives an error page in its
    // place.
    fs::remove(server.ContentFolder() / "content/Texts/Levels.xml");
    // This number differs from the one recorded for the copy on disk, so the copy counts as
    // outdated and a download is tried.
    PublishList(R"(<Version name="Levels" versionnumber="-1" path="Texts\Levels.xml"/>)");
    StartAgain();

    EXPECT_TRUE(IsMissing(VersionedText::Get("Levels")));
    // The request fails, but neither the error page nor the new number has replaced anything: the
    // old text can still be read under its old version.
    EXPECT_EQ(VersionedText::GetNow("Levels"), levels);
    EXPECT_EQ(Handler().GetLocalVersion("Levels"), version);
}

TEST_F(ContentTest, ADownloadThatMakesNoProgressFailsAfterHalfAMinute) {
    AwaitMoment();
    TestWebServer silent;
    // Takes the request and never answers it, so the connection stands open without any progress.
    silent.Routes().Get("/data/.*", [&](const auto&, auto&) { silent.Hang(); });
    BackendLink::Current().DataUrl = Detached([address = silent.Address("/data/")] { return address; });
    engine->SetFakeClockPatience({});
    const auto levels = VersionedText::Get("Levels");
    StepSeconds(29);
    EXPECT_TRUE(levels.IsPending());
    // Runs the clock on from 29 seconds until the request gives up. The count below shows that it
    // no longer holds a place among the downloads.
    EXPECT_TRUE(IsMissing(levels));
    EXPECT_EQ(Handler().CurrentDownloadCount(), 0);
}

TEST_F(ContentTest, TheVariantThatWasFetchedIsTheOneRecorded) {
    AwaitMoment();
    Publish("Texts/english/Hello.txt", "Hello");
    Publish("Texts/norwegian/Hello.txt", "Hei");
    StartAgain();
    App::State::SetLanguage("norwegian");
    EXPECT_EQ(Text("Hello"), "Hei");
    // The record is of the Norwegian file, the one really fetched, so nothing is due for it.
    EXPECT_FALSE(Handler().ShouldDownloadResource("Hello"));

    App::State::SetLanguage("english");
    // Same name, other language: the recorded variant is not the one wanted now, so it has to be
    // fetched.
    EXPECT_TRUE(Handler().ShouldDownloadResource("Hello"));
    EXPECT_EQ(Text("Hello"), "Hello");
}

TEST_F(ContentTest, NoPathOrNameLeavesTheModulesFolder) {
    AwaitMoment();
    PublishList(R"(<Version name="up" path="../safety/Texts/Levels.xml"/>
                   <Version name="back" path="Texts\..\..\x"/>
                   <Version name="root" path="/tmp/x"/>
                   <Version name="list" path="Versions.xml"/>
                   <Version name="none"/>
                   <Version name="fine" path="Texts/Levels.xml"/>)");
    StartAgain();
    // Five of the six entries are refused and only "fine" is kept. "up" is refused although its
    // path leads back into the module's folder, "list" would overwrite the version list itself,
    // and "none" has no path at all.
    EXPECT_EQ(log.Take("not inside the module's folder"), 5);
    EXPECT_TRUE(IsMissing(VersionedText::Get("up")));
    EXPECT_THAT(Text("fine"), HasSubstr("Level"));

    // Both names become folders of the cache, so separators, dot names and line breaks are refused
    // when they are set.
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "a\nb"}) {
        EXPECT_THROW(App::Info::SetModuleName(name), ArgumentException) << name;
        EXPECT_THROW(App::Info::SetClientCompanyName(name), ArgumentException) << name;
    }
}

TEST_F(ContentTest, AnotherModuleGetsNothingOfTheLast) {
    Text("Levels");
    AwaitMoment();
    App::Info::SetModuleName("other");
    // The text is still on disk for the last module, and must not be served to this one.
    EXPECT_TRUE(IsMissing(VersionedText::Get("Levels")));
    EXPECT_EQ(log.Take("/sample/other/Versions.xml"), 1);
}

TEST_F(ContentTest, HundredsOfFilesAreAllRecorded) {
    constexpr int Count = 200;
    AwaitMoment();
    std::string entries;
    // Many names for one file: the downloads are told apart by name, so each has to be recorded on
    // its own.
    for (int i = 0; i < Count; ++i) entries += fmt::format(R"(<Version name="n{}" path="Texts/Levels.xml"/>)", i);
    PublishList(entries);
    StartAgain();
    for (int i = 0; i < Count; ++i) VersionedText::Cache(fmt::format("n{}", i));
    // The last argument gives the 200 downloads longer than the usual wait.
    ASSERT_TRUE(StepUntil([] { return Handler().CurrentDownloadCount() == 0; }, 120));

    // After a new start the record is read back from disk. An entry lost while many downloads
    // ended close together would show up below as due again.
    StartAgain();
    for (int i = 0; i < Count; ++i) EXPECT_FALSE(Handler().ShouldDownloadResource(fmt::format("n{}", i))) << i;
}

TEST_F(ContentTest, MomentsFollowEachOtherAndWaitForAUser) {
    // Both promises are asked for long before there is a user, and must hold until the moments get
    // there.
    const Promise deferred = ResourceProvider::WhenCompleted(AfterLoginDeferred);
    const Promise resolving = ResourceProvider::WhenResolving(OnLoggedIn);
    AwaitMoment();
    EXPECT_EQ(Texts::TryGet("btn_ok"), "OK");
    // An optional is compared, so a setting that is absent fails as well as one that is true.
    EXPECT_EQ(Settings::TryGetValue<bool>("DisableLanguage"), false);

    Step(3);
    // Suspended before the sign-in, so that the sign-in alone cannot set the moment going.
    ResourceProvider::SuspendMoment(OnLoggedIn);
    PretendSignedIn();
    Step(3);
    EXPECT_TRUE(resolving.IsPending());
    EXPECT_THAT(Requests("ScoringDefinitions"), IsEmpty());

    ResourceProvider::UnsuspendMoment(OnLoggedIn);
    // The deferred moment comes after OnLoggedIn, so waiting for it shows that the earlier one has
    // been let through.
    Await(deferred);
    EXPECT_TRUE(resolving.IsResolved());
    EXPECT_EQ(ScoringDefinition::GetByResourceId("correct-answer").Value(), 100);
}

TEST_F(ContentTest, AKeptDocumentThatCannotBeReadIsFetchedOnceMore) {
    Text("Levels");
    int calls = 0;
    int damaged = 1;
    const ResourceHandler handler(this, [&] {
        ++calls;
        // Counts down after the test: with damaged at 1 the first call throws and the second finds
        // 0 and succeeds.
        if (damaged-- > 0) throw FormatException("Malformed XML at line 1");
        return Promise::Resolved();
    });
    ResourceConsumers::Add({"levels", "levels", {{"Levels", AfterLoginOnDemand, handler}}});
    PretendSignedIn();

    ResourceProvider::RestartMoment(AfterLoginOnDemand);
    AwaitMoment(AfterLoginOnDemand);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.Take("Levels could not be read, and is fetched again: Malformed XML at line 1"), 1);
    // One request from the text read at the top and one for the second fetch.
    EXPECT_THAT(Requests("Levels.xml"), SizeIs(2));

    // What the server sends is no better: the moment fails, and says why.
    damaged = 2;
    ResourceProvider::RestartMoment(AfterLoginOnDemand);
    EXPECT_FALSE(Settles(ResourceProvider::WhenCompleted(AfterLoginOnDemand)));
    // Two calls from the first round and two from this one. The copy and the fetched document both
    // failed, and there is no third try.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(log.Take("Dependency Levels failed with error"), 1);
    // The second round has written the line about fetching again too, and it is taken out here.
    log.Take("fetched again");
}

TEST_F(ContentTest, AFailedMomentStaysRejectedUntilItRestarts) {
    std::vector<std::string> calls;
    bool broken = true;
    const auto consumer = [&](std::string name) {
        // The flag is captured by reference, so changing it later changes the behaviour of
        // handlers already registered. The name is copied, as it ends with this call.
        const ResourceHandler handler(this, [&, name] {
            calls.push_back(name);
            if (broken && name == "first") throw InvalidResourceException("broken");
            return Promise::Resolved();
        });
        ResourceConsumers::Add({name, name, {{"Levels", AfterLoginOnDemand, handler}}});
    };
    consumer("first");
    consumer("second");
    // The same identifier twice is refused when it is registered, not when the moment runs.
    EXPECT_THROW(consumer("first"), DuplicateGuidException);
    PretendSignedIn();

    ResourceProvider::RestartMoment(AfterLoginOnDemand);
    EXPECT_FALSE(Settles(ResourceProvider::WhenCompleted(AfterLoginOnDemand)));
    // Asking again does not start a new attempt; the answer is the same failure.
    EXPECT_TRUE(ResourceProvider::WhenCompleted(AfterLoginOnDemand).IsRejected());
    EXPECT_EQ(log.Take("Dependency Levels failed with error"), 1);
    // The framework's own consumers fetch from the server and may still be on their way; the failed one stays.
    EXPECT_TRUE(StepUntil([] { return ResourceProvider::CountPendingDependencies(AfterLoginOnDemand) == 1; }));
    // The framework's own consumers of the moment count too.
    const int perRestart = ResourceProvider::CountDependencies(AfterLoginOnDemand);

    broken = false;
    ResourceProvider::RestartMoment(AfterLoginOnDemand);
    AwaitMoment(AfterLoginOnDemand);
    // Two restarts with two consumers each. The one registered later is served first, so "second"
    // had its text before "first" threw.
    EXPECT_THAT(calls, ElementsAre("second", "first", "second", "first"));
    // A restart adds its dependencies to the count and does not start it from zero.
    EXPECT_EQ(ResourceProvider::CountDependencies(AfterLoginOnDemand), 2 * perRestart);
}

TEST_F(ContentTest, AnInactiveOrOlderConsumerIsSkippedOnceAndThoseAfterItAreServed) {
    std::vector<std::string> calls;
    const auto handler = [&](std::string name) {
        return ResourceHandler(this, [&calls, name] {
            calls.push_back(name);
            return Promise::Resolved();
        });
    };
    // The last argument switches this consumer off. It wants two resources, yet the log below has
    // a single line for it.
    ResourceConsumers::Add(
        {"Off",
         "off",
         {{"Levels", AfterLoginOnDemand, handler("off")}, {"Texts", AfterLoginOnDemand, handler("off")}},
         false});
    ResourceConsumers::Add({"Legacy.Levels", "older", {{"Levels", AfterLoginOnDemand, handler("older")}}});
    // Legacy as part of a name does not get a consumer skipped: this one is served, while
    // "Legacy.Levels" is not.
    ResourceConsumers::Add({"Praxim::LegacyFree", "named", {{"Levels", AfterLoginOnDemand, handler("named")}}});
    ResourceConsumers::Add({"Levels", "current", {{"Levels", AfterLoginOnDemand, handler("current")}}});
    PretendSignedIn();
    AwaitMoment(OnLoggedIn);
    EXPECT_TRUE(ResourceProvider::CanDownloadDependenciesFor(AfterLoginOnDemand));

    ResourceProvider::RestartMoment(AfterLoginOnDemand);
    AwaitMoment(AfterLoginOnDemand);
    // The later registered gets the text first.
    EXPECT_THAT(calls, ElementsAre("current", "named"));
    EXPECT_EQ(log.Take("Ignoring deactivated ResourceConsumer: Off "), 1);
    EXPECT_EQ(log.Take("Ignoring deactivated ResourceConsumer: Legacy.Levels "), 1);
}

TEST_F(ContentTest, AFirstStartWithoutTheServerFailsInWordsAndCanBeRetried) {
    AwaitMoment();
    // With the cache emptied and the server stopped, the next start has neither a copy nor a
    // source.
    Handler().PurgeCache();
    server.Stop();
    Restart();
    // Asked for at once after the restart, so the words for the failure are there before the
    // failure itself.
    EXPECT_EQ(Texts::Get("btn_retry"), "Try again");
    EXPECT_FALSE(Settles(ResourceProvider::WhenCompleted(BeforeLogin)));
    EXPECT_TRUE(Texts::IsReady());
    EXPECT_EQ(log.Take("Failed to download 'versions'"), 1);
    EXPECT_GE(log.Take("failed with error"), 1);

    server.Start();
    // No restart here: the moments that failed are run again in the same session, now that the
    // server answers.
    ResourceProvider::RetryFailedMoments();
    AwaitMoment();
    EXPECT_EQ(Settings::TryGetValue<bool>("DisableLanguage"), false);
}

TEST_F(ContentTest, AListedResourceThatDoesNotArriveFailsItsMoment) {
    AwaitMoment();
    PublishList(R"(<Version name="Texts" versionnumber="-1" path="Texts/Gone.xml"/>)");
    // A plain restart, since StartAgain would wait for a moment that is meant to fail here.
    Restart();
    const auto retry = Texts::GetEventually("btn_retry");
    EXPECT_TRUE(IsMissing(ResourceProvider::WhenCompleted(BeforeLogin)));
    EXPECT_EQ(log.Take("Dependency Texts failed"), 1);
    // Asked for before the failure and answered in spite of it, so a pending text request does not
    // hang when the texts cannot be fetched.
    EXPECT_EQ(Await(retry), "Try again");
}

TEST_F(ContentTest, AnOfflineApplicationUsesItsLocalListAndNeedsNoUser) {
    PretendSignedIn();
    AwaitMoment(OnLoggedIn);
    // Everything up to here was online. The count is compared at the end to show that the offline
    // start sends no request at all.
    const size_t requests = server.Requests().size();
    WriteResource("Config/ApplicationConfiguration.json",
                  R"({"clientcompanyname": "sample", "modulename": "safety", "fallbacklanguage": "english",
                      "isofflineapp": true, "suppressmissingresourceerrors": true})");
    log.Allow("failed with error: MissingResourceException");
    Restart();
    EXPECT_TRUE(ScoringDefinition::TryGet("minigame.default.correct"));
    // Listed nowhere, so the dependency fails, and it fails without asking the server.
    ResourceProvider::Require("Unpublished", OnLoggedIn, [] { return Promise::Resolved(); });
    EXPECT_EQ(log.Take("Dependency Unpublished failed"), 1);
    EXPECT_THAT(server.Requests(), SizeIs(requests));
}

TEST_F(ContentTest, EachKindSaysWhereItsContentCameFrom) {
    AwaitMoment();
    const fs::path published = server.ContentFolder() / "content";
    Publish("Texts/Motto.txt", "Mind the gap");
    Publish("Images/visor.png", Files::Read(published / "Images/cap.png"));
    Publish("Sounds/horn.ogg", Files::Read(published / "Sounds/fire-alarm.ogg"));
    WriteResource("safety/Texts/Packaged.json", "packaged");
    // The debug level is set anew after each restart, and the lines of the start itself are thrown
    // away, so the counts below begin at nothing.
    const auto restart = [this] {
        Restart();
        Settings::Get<DeveloperSettings>().GlobalDebugLevelOverride = DebugLevel::Verbose;
        log.Take(LogKind::Info);
    };
    restart();
    // Asked for before the lists are there, and served when they come: pictures before texts.
    const auto motto = VersionedText::Get("Motto");
    const auto visor = VersionedTexture::Get("visor");
    AwaitMoment();
    EXPECT_EQ(Await(motto), "Mind the gap");
    Await(visor);
    // Copied before the lines are taken, since the comparison needs their order.
    const std::vector<std::string> lines = log.Texts(LogKind::Info);
    // Gives the position of the exact line, or the size of the list if it is absent. A texture
    // line that was never written can therefore not pass as the earlier one.
    const auto at = [&](std::string_view text) { return std::ranges::find(lines, text) - lines.begin(); };
    const auto starting = [&](std::string_view text) {
        return std::ranges::find_if(lines, [&](const std::string& line) { return line.starts_with(text); }) -
               lines.begin();
    };
    // The text was asked for first, but its download begins after the picture's.
    EXPECT_LT(starting("Download texture: "), at("DOWNLOAD TEXT: Motto"));
    EXPECT_EQ(log.Take("Download versioned text: "), 1);
    EXPECT_EQ(log.Take("Texture downloaded: visor"), 1);
    Await(VersionedAudioClip::Get("horn"));
    EXPECT_EQ(log.Take("DOWNLOAD AUDIO: horn"), 1);
    EXPECT_EQ(log.Take("Getting audioclip: "), 1);

    // Waits for the moment to end before restarting, so that the second round finds the files and
    // their versions on disk.
    AwaitMoment();
    restart();
    AwaitMoment();
    Await(VersionedTexture::Get("visor"));
    Await(VersionedAudioClip::Get("horn"));
    EXPECT_EQ(log.Take("Get texture from disk: " + Cached("Images/visor.png").string()), 1);
    EXPECT_EQ(log.Take("Get audioclip from disk: " + Cached("Sounds/horn.ogg").string()), 1);

    // Packaged, and not listed: a text says so, a picture does not.
    EXPECT_EQ(Text("Packaged"), "packaged");
    EXPECT_EQ(log.Take("Resource 'Packaged' not defined in 'versions', attempt load from disk."), 1);
    EXPECT_EQ(log.Take("Loading resource Packaged as text-asset from resources: "), 1);
    EXPECT_EQ(log.Take("Got text from resources: Packaged(fallbackToWeb: false)\npackaged"), 1);
    EXPECT_TRUE(IsMissing(VersionedTexture::Get("nothing")));
    // None is expected: a picture that is not listed goes missing without a word. The bundle below
    // does say so, as the text did.
    EXPECT_EQ(log.Take("Resource 'nothing'"), 0);
    EXPECT_TRUE(IsMissing(VersionedAssetBundle::Get("nothing")));
    EXPECT_EQ(log.Take("Resource 'nothing' not defined in 'versions', attempt load from disk."), 1);

    // A video is streamed, saved, and fetched again when what was saved is empty.
    const Promise saved;
    VersionedVideo::Cache("safe-lift", Detached([saved] { saved.Resolve(); }));
    Await(saved);
    const std::string video = Cached("Videos/safe-lift.mp4").string();
    // Each step from download to the recorded version is logged exactly once.
    for (const std::string& said :
         {std::string("DOWNLOAD VIDEO: safe-lift"), "Save video to " + video, "Updated local version video to " + video,
          std::string("Video downloaded: safe-lift")}) {
        EXPECT_EQ(log.Take(said), 1) << said;
    }
    EXPECT_TRUE(VersionedVideo::IsCached("safe-lift"));
    EXPECT_EQ(log.Take("Checking cache for Video: " + video), 1);
    EXPECT_EQ(log.Take("Cache found"), 1);
    // An empty file exists but does not count as a copy, so the video goes back to being streamed
    // and saved.
    Files::Write(Cached("Videos/safe-lift.mp4"), "");
    EXPECT_FALSE(VersionedVideo::IsCached("safe-lift"));
    EXPECT_EQ(log.Take("No cache found"), 1);
    EXPECT_THAT(Await(VersionedVideo::Get("safe-lift")), StartsWith(server.Address()));
    EXPECT_EQ(log.Take("File existed, but it seems to be empty. I will have to download from the web."), 1);
    EXPECT_EQ(log.Take("DOWNLOAD VIDEO: safe-lift"), 1);
}

TEST_F(ContentTest, OfflineAPictureThatIsNotOnTheDeviceIsNotAskedForButATextIs) {
    AwaitMoment();
    Publish("Texts/Motto.txt", "Mind the gap");
    Publish("Images/visor.png", Files::Read(server.ContentFolder() / "content/Images/cap.png"));
    StartAgain();
    Await(VersionedTexture::Get("visor"));
    EXPECT_EQ(Text("Motto"), "Mind the gap");
    // Starting again drops what is held in memory. With the files removed after that, only the
    // network could supply either resource.
    StartAgain();
    fs::remove(Cached("Images/visor.png"));
    fs::remove(Cached("Texts/Motto.txt"));
    Network::OverrideReachability(Reachability::None);
    StepSeconds(1.4);
    // The application notices the lost connection only after a while, hence the time that passes
    // before this check.
    ASSERT_TRUE(App::State::IsOffline());

    EXPECT_TRUE(IsMissing(VersionedTexture::Get("visor")));
    // The picture is given up before any download is tried, so there is no failure to log.
    EXPECT_EQ(log.Take("Failed to download 'visor'"), 0);
    // A text tries, and finds no network.
    EXPECT_TRUE(IsMissing(VersionedText::Get("Motto")));
    EXPECT_EQ(log.Take("Resource Motto not embedded, attempting to download."), 1);
    EXPECT_EQ(log.Take("Failed to download 'Motto'"), 1);
}

TEST_F(ContentTest, ARequestServesEachWaitingCallbackOnceAndKeepsItsPathWithSlashes) {
    VersionedText request;
    request.AddCallback(nullptr);
    // An empty callback is not put in the queue.
    EXPECT_FALSE(request.IsWaitingForCallback());
    std::vector<std::string> served;
    for (const char* name : {"first", "second"}) {
        request.AddCallback({this, [&served, name](const std::optional<std::string>& text) {
                                 served.push_back(fmt::format("{} {}", name, text.value_or("none")));
                             }});
    }
    EXPECT_TRUE(request.IsWaitingForCallback());
    // Having no resource is an answer too: both callbacks are called with nothing and then
    // forgotten, so the later value reaches nobody.
    request.SetResource(std::nullopt);
    request.SetResource("later");
    EXPECT_THAT(served, ElementsAre("first none", "second none"));
    EXPECT_FALSE(request.IsWaitingForCallback());

    // Version lists may write paths with backslashes; they are kept with forward slashes on every
    // platform.
    request.SetVersionPath("Texts\\en\\Levels.xml");
    EXPECT_EQ(request.VersionPath(), "Texts/en/Levels.xml");
    request.SetVersionPath(std::nullopt);
    EXPECT_EQ(request.VersionPath(), std::nullopt);
}

TEST_F(ContentTest, AWaitForATextYieldsItOnceItHasCome) {
    // Any component will do here, as it only carries the routine.
    const Ref<SimpleDeeplinkHandler> host = SceneObject::Create("Host")->AddComponent<SimpleDeeplinkHandler>();
    // There is no variant for this language, so the routine has to end with the same text that a
    // plain request gives.
    const RoutineWithResult<std::string> levels(*host, Handler().WaitForGetText("Levels", "klingon"));
    EXPECT_TRUE(StepUntil([&] { return !levels.ReturnValue().empty(); }));
    EXPECT_EQ(levels.ReturnValue(), Text("Levels"));
}

TEST_F(ContentTest, AFailedRequestSaysWhyAndHidesItsQuery) {
    const auto request = HttpRequestHelper::Patch(server.Address() + "/api/v1/users/me?token=secret", " {}\r\n");
    EXPECT_FALSE(request->Upload());
    const WebRequestPromise refused = WebRequestPromiseExtensions::Promise(request);
    EXPECT_FALSE(Settles(refused));
    EXPECT_EQ(Require(refused.Failure().As<WebRequestException>()).StatusCode(), 401);
    // The message holds the status, the method, the address without its query, and then the start
    // of the server's answer.
    EXPECT_THAT(refused.Failure().Message(),
                StartsWith("[401 Unauthorized, (PATCH)] ~> " + server.Address() + "/api/v1/users/me |=> {"));
    EXPECT_THAT(refused.Failure().Message(), Not(HasSubstr("secret")));
    // The request has already ended, so a second promise for it is rejected from the start,
    // without a frame.
    EXPECT_TRUE(WebRequestPromiseExtensions::Promise(request).IsRejected());

    const fs::path content = server.ContentFolder() / "content";
    EXPECT_EQ(Await(ResourceLoader::LoadSprite((content / "Images/cap.png").string()))->Size().x, 400);
    // The file is there but is no picture, so the failure is an invalid resource and not a missing
    // one.
    EXPECT_THROW(Await(ResourceLoader::LoadTexture((content / "Texts/Levels.xml").string())), InvalidResourceException);
}

}  // namespace
}  // namespace Praxim
