/*
 * Checks file storage in a temporary folder made anew for each test: replacing a file whole,
 * setting a damaged one aside, and writing in the background. Names lists what is left in the
 * folder, so stray files show up. OnDisk reads past Files, which tells what has reached the disk
 * from what Files answers while a write is pending.
 */
#include <fstream>
#include <mutex>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "engine/core/Exceptions.h"
#include "engine/platform/Files.h"

namespace Praxim {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
protected:
    /// The names in the folder, which show whether a temporary file was left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Folders are entries too, which is why "saved" appears in the expected lists.
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            names.push_back(fs::relative(entry.path(), folder.Path()).string());
        }
        // The iterator gives entries in no specified order, so they are sorted before being
        // compared.
        std::ranges::sort(names);
        return names;
    }

    Files::TemporaryFolder folder;
    // Must stay below folder, since members are initialised in the order of declaration. The
    // folder "saved" does not exist yet, so the first write has to create it.
    fs::path file = folder.Path() / "saved/progress.json";
};

TEST_F(FilesTest, AWriteReplacesTheWholeFileOrNothing) {
    Files::Write(file, "first");
    Files::Write(file, "second");
    EXPECT_EQ(Files::Read(file), "second");
    struct stat status{};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    // The mask drops the file type bits; what remains lets the owner alone read and write.
    EXPECT_EQ(status.st_mode & 0777, 0600);

    {
        // Destroyed without Commit, so its text must not reach the file, nor may its temporary
        // file stay behind.
        Files::Writer abandoned(file);
        abandoned.Append("half of a thi");
    }
    Files::Writer cut(file);
    cut.Append("half");
    EXPECT_EQ(Files::Read(file), "second");
    // The three are the folder, the finished file and the temporary file of the writer that is
    // still open.
    EXPECT_EQ(Names().size(), 3u);
    cut.Append(" and the rest");
    cut.Commit();
    EXPECT_EQ(Files::Read(file), "half and the rest");
    EXPECT_THAT(Names(), testing::ElementsAre("saved", "saved/progress.json"));

    EXPECT_THROW(Files::Write(file / "below a file", "x"), IoException);
    EXPECT_THROW(Files::Read(folder.Path() / "missing"), IoException);
    EXPECT_EQ(Files::TryRead(folder.Path() / "missing"), std::nullopt);
}

TEST_F(FilesTest, ADamagedFileIsSetAsideUnderAFreeName) {
    for (const char* content : {"one", "two", "three"}) {
        Files::Write(file, content);
        EXPECT_TRUE(Files::SetAside(file));
    }
    EXPECT_FALSE(Files::SetAside(file));
    // The first free name has no number and the next ones count from 2. Digits sort before
    // letters, so the unnumbered name comes last.
    EXPECT_THAT(Names(), testing::ElementsAre("saved", "saved/progress.json.2.damaged", "saved/progress.json.3.damaged",
                                              "saved/progress.json.damaged"));
    EXPECT_EQ(Files::Read(file.string() + ".3.damaged"), "three");
}

/// What the file holds on disk, past any write that is still to come.
std::string OnDisk(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(FilesTest, AWriteSoonIsFlushedOnAThreadOfItsOwnInTheOrderGiven) {
    std::mutex mutex;
    std::vector<std::string> told;
    const auto tell = [&](std::string what) {
        // what is copied because the callback runs after tell has returned; mutex and told outlive
        // the callbacks and are held by reference.
        return [&, what](const Error& failure) {
            const std::scoped_lock lock(mutex);
            told.push_back(failure ? what + ": " + failure.Message() : what);
        };
    };
    const int flushes = Files::FlushesOnThisThread();
    const fs::path other = folder.Path() / "other.json";
    Files::WriteSoon(file, "first", tell("first"));
    Files::WriteSoon(other, "other", tell("other"));
    Files::WriteSoon(file, "second", tell("second"));
    Files::WriteSoon(file, "third", tell("third"));
    Files::WriteSoon(file / "below a file", "x", tell("below"));
    // Read meanwhile, a file is what it was given last.
    EXPECT_EQ(Files::Read(file), "third");
    EXPECT_EQ(Files::Read(other), "other");
    Files::FinishWrites();

    // The count belongs to the calling thread, so an unchanged number means that neither WriteSoon
    // nor FinishWrites flushed here.
    EXPECT_EQ(Files::FlushesOnThisThread(), flushes);
    EXPECT_EQ(OnDisk(file), "third");
    EXPECT_EQ(OnDisk(other), "other");
    // Newer content may have stood in for older, but each was told, in the order given, and a failure says why.
    ASSERT_THAT(told, testing::SizeIs(5));
    EXPECT_THAT(told, testing::Contains(testing::StartsWith("below: Cannot write")));
    // Gives the index in told. Order is compared just among the writes to the same file.
    const auto at = [&](const std::string& what) { return std::ranges::find(told, what) - told.begin(); };
    EXPECT_LT(at("first"), at("second"));
    EXPECT_LT(at("second"), at("third"));
    EXPECT_THAT(Names(), testing::ElementsAre("other.json", "saved", "saved/progress.json"));

    Files::RemoveSoon(file);
    EXPECT_EQ(Files::TryRead(file), std::nullopt);
    Files::WriteSoon(other, "again");
    // Queued after a write to the same file, the removal has the last word. The emptied folder
    // "saved" stays.
    Files::RemoveSoon(other);
    Files::FinishWrites();
    EXPECT_THAT(Names(), testing::ElementsAre("saved"));
}

}  // namespace
}  // namespace Praxim
