#pragma once

#include <memory>

#include "app/questions/panels/QuizButton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/events/Handlers.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class CanvasGroup;
class QuickSwipeElementControl;
class Sprite;

/// An item of a quick swipe question, with its text: it enters, travels towards the panel's destination, and follows
/// the finger that holds it. Its card (the overlay) is what moves under the finger; the item's body stays on its way.
/// Once resolved it tumbles away and is destroyed.
class QuickSwipeButton : public QuizButton, public IPressHandler, public IDragHandler {
public:
    static void Describe(TypeBuilder<QuickSwipeButton>& type);

    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    /// Keeps the gesture, so that it is told when the finger lets go.
    bool WantsDrag(const PointerData&) const override { return !isResolved; }

    void SetOwner(QuickSwipeElementControl& value) { owner = value; }
    void SetPosition(Vector2 worldPosition);
    /// Enters to the start and travels on to the destination, in world space.
    void SetDestination(Vector2 start, Vector2 destination);
    /// Tumbles away and is destroyed. An item is resolved once.
    void Resolve();

    bool IsFollowingInput() const { return isFollowingInput; }
    bool IsResolved() const { return isResolved; }
    const Ref<SceneObject>& Overlay() const { return overlay; }
    /// Where the card is, in world space.
    Vector3 OverlayPosition() const;
    /// The share of its way that the item sent `interval` seconds before this one has come when this one enters at the
    /// start. The text item pauses there before it sets off, bounces a little past it as it enters, and gathers speed
    /// as it goes, so that at half the time it has come only a quarter of the way.
    float ShareOfWayAhead(float interval) const;

    bool DestinationReached = false;

protected:
    void OnCreated() override;
    void OnUpdate() override;
    /// The text item eases in and out; the picture item moves evenly.
    virtual bool IsEased() const { return true; }

private:
    void OnDestinationReached();
    void DestroyItem();
    float EnterSeconds() const;
    float TravelSeconds() const;
    float SelectSeconds() const;

    Ref<CanvasGroup> ghostCanvasGroup;
    Ref<SceneObject> overlay;
    Ref<QuickSwipeElementControl> owner;
    Vector3 lastOverlayPosition{};
    bool isFollowingInput = false;
    bool isResolved = false;
    Tween travelling;
};

/// The same with a picture.
class QuickSwipeImageButton final : public QuickSwipeButton {
public:
    static void Describe(TypeBuilder<QuickSwipeImageButton>& type);

    void SetQuestionAnswer(QuestionAnswer questionAnswer) override;
    const std::shared_ptr<Sprite>& Image() const { return image; }

protected:
    bool IsEased() const override { return false; }

private:
    void SetImage(const std::shared_ptr<Sprite>& sprite) { image.Set(sprite); }

    SpriteObservable image{this, "Image"};
};

}  // namespace Praxim
