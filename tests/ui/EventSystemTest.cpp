// The event system: press, click, drag threshold, handlers that destroy their button,
// interactable through canvas groups, pointer-over checks and input fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/UiFixture.h"

namespace lb {
namespace {

/// Records the pointer calls it receives.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IDragHandler {
public:
    // The journal is borrowed, so the vector must outlive this component.
    explicit PointerRecorder(std::vector<std::string>* journal) : m_journal(journal) {}
    void OnPointerDown(PointerEventData&) override { m_journal->push_back("down"); }
    void OnPointerUp(PointerEventData&) override { m_journal->push_back("up"); }
    void OnPointerClick(PointerEventData&) override { m_journal->push_back("click"); }
    // The drag interface brings three calls, noted under separate words so that a test can check
    // where a drag begins and ends relative to the press and release.
    void OnBeginDrag(PointerEventData&) override { m_journal->push_back("begin"); }
    void OnDrag(PointerEventData&) override { m_journal->push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { m_journal->push_back("end"); }

private:
    std::vector<std::string>* m_journal;
};

class EventSystemTest : public test::UiTest {
protected:
    Button* MakeButton(const std::string& name, Vec2 at, int* clicks) {
        Image* img = MakeImage(name, at, {100, 60});
        auto* b = img->gameObject()->AddComponent<Button>();
        // The pointer is copied into the listener, so the counter must live as long as the button
        // can be clicked.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    std::vector<std::string> j;
};

TEST_F(EventSystemTest, TapClicksAndPressReleaseOrderIsKept) {
    Image* img = MakeImage("target", {0, 0}, {100, 100});
    img->gameObject()->AddComponent<PointerRecorder>(&j);
    Press({0, 0});
    // The pressed object is known between press and release, before any click has been decided.
    EXPECT_EQ(events->pressedObject(), img->gameObject());
    Release();
    // The release is reported before the click.
    EXPECT_EQ(j, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, PressGoesToTheNearestAncestorWithAHandler) {
    Image* parent = MakeImage("parent", {0, 0}, {200, 200});
    parent->gameObject()->AddComponent<PointerRecorder>(&j);
    // The icon is hit first but has no handler, so the press climbs to its parent. The click
    // follows the same way, though the release is also over the icon.
    MakeImage("icon", {0, 0}, {50, 50}, parent->gameObject());
    Tap({0, 0});
    EXPECT_EQ(j, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, TopmostHitWithoutHandlerBlocksTheButtonBelow) {
    int clicks = 0;
    MakeButton("button", {0, 0}, &clicks);
    // Made later, so it lies above the button. The search for a handler goes up from the topmost
    // hit and not down to what lies beneath it, so the button gets nothing.
    MakeImage("cover", {0, 0}, {300, 300});
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, MovingBeyondTheDragThresholdTurnsTheClickIntoADrag) {
    Image* img = MakeImage("target", {0, 0}, {400, 400});
    img->gameObject()->AddComponent<PointerRecorder>(&j);
    // The threshold is in pixels while MoveTo takes world units, hence the conversion below. A
    // move of 9 px is about 10.7 units and stays a click; 12 px is about 14.2 units and becomes a
    // drag.
    events->pixelDragThreshold = 10;
    // 10 px on a 540 x 960 screen are 10 / 0.84375 world units.
    const float unitsPerPixel = 1 / 0.84375f;

    Press({0, 0});
    MoveTo({9 * unitsPerPixel, 0});
    Release();
    EXPECT_EQ(j, (std::vector<std::string>{"down", "up", "click"}));

    j.clear();
    Press({0, 0});
    MoveTo({12 * unitsPerPixel, 0});
    MoveTo({30 * unitsPerPixel, 0});
    Release();
    // The move that crosses the threshold sends both begin and the first drag; the next sends drag
    // alone. On release the drag ends after up, and no click follows.
    EXPECT_EQ(j, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
}

TEST_F(EventSystemTest, ReleaseOverAnotherObjectIsNoClick) {
    int a = 0, b = 0;
    MakeButton("a", {-150, 0}, &a);
    MakeButton("b", {150, 0}, &b);
    // The move is 300 units, about 253 px, so with this threshold it cannot become a drag. What
    // prevents the click is that press and release are over different buttons.
    events->pixelDragThreshold = 1000;  // only the object under the release matters here
    Press({-150, 0});
    MoveTo({150, 0});
    Release();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

TEST_F(EventSystemTest, HandlerMayDestroyItsButtonAndChangeListeners) {
    int clicks = 0;
    Button* b = MakeButton("close", {0, 0}, &clicks);
    int later = 0;
    // Uses b to clear the listeners first and destroys its object last, so b is not touched after
    // the destruction.
    b->onClick.AddListener([b] {
        b->onClick.RemoveAllListeners();
        Destroy(b->gameObject());
    });
    b->onClick.AddListener([&later] { ++later; });  // still runs: the call started with it
    // Tests false once the object is destroyed, which a raw pointer could not show.
    Ref<GameObject> ref = b->gameObject();
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(ref);
    Tap({0, 0});  // nothing left there
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, InvokeRunsHandlersEvenWhenNotInteractable) {
    int clicks = 0;
    Button* b = MakeButton("b", {0, 0}, &clicks);
    // The flag holds back pointer input, not a direct Invoke from code.
    b->interactable = false;
    b->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    b->onClick.AddListener([b] { b->onClick.AddListener([] {}); });
    b->onClick.Invoke();  // adding during a call does not disturb it
    // The count is the listener from MakeButton, the one that adds, and the empty one it added:
    // three.
    EXPECT_EQ(b->onClick.listenerCount(), 3);
}

TEST_F(EventSystemTest, ButtonsAndTogglesReactOnlyWhenInteractableThroughGroups) {
    int clicks = 0;
    GameObject* panel = GameObject::CreateUI("panel", canvasObject->transform());
    panel->rectTransform()->Stretch();
    auto* outer = panel->AddComponent<CanvasGroup>();
    GameObject* inner = GameObject::CreateUI("inner", panel->transform());
    inner->rectTransform()->Stretch();
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    Image* img = MakeImage("ok", {0, 0}, {100, 60}, inner);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([&clicks] { ++clicks; });
    Image* tImg = MakeImage("toggle", {0, 200}, {60, 60}, inner);
    auto* t = tImg->gameObject()->AddComponent<Toggle>();

    struct Case {
        bool own, outer, inner;
        bool reacts;
    };
    // The first case has every flag on; each of the others turns off a single one, to show that
    // the control's own flag and both groups must agree.
    for (const Case c : {Case{true, true, true, true}, Case{false, true, true, false},
                         Case{true, false, true, false}, Case{true, true, false, false}}) {
        b->interactable = t->interactable = c.own;
        outer->interactable = c.outer;
        innerGroup->interactable = c.inner;
        clicks = 0;
        // The second argument suppresses the notification. Starting from off means that a tap that
        // gets through leaves the toggle on, so isOn can be compared with reacts directly.
        t->SetIsOn(false, false);
        Tap({0, 0});
        Tap({0, 200});
        EXPECT_EQ(clicks, c.reacts ? 1 : 0) << c.own << c.outer << c.inner;
        EXPECT_EQ(t->isOn(), c.reacts) << c.own << c.outer << c.inner;
        EXPECT_EQ(b->IsInteractable(), c.reacts);
    }
}

TEST_F(EventSystemTest, PressTintsTheTargetGraphicWithoutTouchingItsColour) {
    int clicks = 0;
    Button* b = MakeButton("b", {0, 0}, &clicks);
    auto* img = b->gameObject()->GetComponent<Image>();
    img->SetColor(Color::Hex(0x336699));
    Press({0, 0});
    // The pressed look is kept in a separate tint, so the colour set by the program survives the
    // press unchanged.
    EXPECT_EQ(img->tint(), b->pressedColor);
    EXPECT_EQ(img->color(), Color::Hex(0x336699));
    Release();
    EXPECT_EQ(img->tint(), b->normalColor);
    b->interactable = false;
    // interactable is assigned as a plain field, and the tint is read after a frame has had the
    // chance to pick the change up.
    m_engine->StepFrames(1);
    EXPECT_EQ(img->tint(), b->disabledColor);
}

TEST_F(EventSystemTest, OnlyTheCurrentEventSystemTakesPresses) {
    int clicks = 0;
    MakeButton("b", {0, 0}, &clicks);
    // If both systems handled the tap, the button would be clicked twice.
    GameObject::Create("Second")->AddComponent<EventSystem>();
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ToggleNotifiesChangesAndShowsItsMark) {
    Image* bg = MakeImage("toggle", {0, 0}, {60, 60});
    Image* mark = MakeImage("mark", {0, 0}, {40, 40}, bg->gameObject());
    mark->raycastTarget = false;
    auto* t = bg->gameObject()->AddComponent<Toggle>();
    t->graphic = mark;
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&seen](bool on) { seen.push_back(on); });
    // The toggle is already off, so no call is made, as the final list shows, but the mark is
    // still brought into line and hidden.
    t->SetIsOn(false);
    EXPECT_FALSE(mark->enabled());
    Tap({0, 0});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(mark->enabled());
    t->SetIsOn(true);  // no change: no call
    t->SetIsOn(false, false);
    Tap({0, 0});
    // The two entries come from the two taps. Setting true again changes nothing, and the silent
    // reset to off in between is not reported.
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(EventSystemTest, PointerOverGameObjectFollowsTargetsAndRaycaster) {
    MakeImage("panel", {0, 0}, {100, 100});
    MakeImage("deco", {200, 0}, {100, 100})->raycastTarget = false;
    // Moves the pointer without pressing; the queued move is taken in by the next frame.
    m_engine->input().QueuePointerMove(PixelsDown({0, 0}));
    m_engine->StepFrames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    // Switching the raycaster changes the answer at once, without a frame, so the check looks at
    // the current state and not at a stored hit.
    raycaster->SetEnabled(false);
    EXPECT_FALSE(events->IsPointerOverGameObject());
    raycaster->SetEnabled(true);
    MoveTo({200, 0});
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_EQ(EventSystem::current(), events);
}

TEST_F(EventSystemTest, InputFieldFocusesOnTapTakesTypedTextAndEndsEditing) {
    Image* box = MakeImage("field", {0, 0}, {300, 60});
    GameObject* label = GameObject::CreateUI("label", box->transform());
    auto* text = label->AddComponent<Text>();
    text->raycastTarget = false;
    GameObject* hint = GameObject::CreateUI("hint", box->transform());
    auto* placeholder = hint->AddComponent<Text>();
    placeholder->raycastTarget = false;
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    field->placeholder = placeholder;
    // The limit counts characters, not bytes: the accented letter takes two bytes, so the full
    // text below is four characters in five bytes.
    field->characterLimit = 4;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

    events->SendText("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    Tap({0, 0});
    EXPECT_TRUE(field->isFocused());
    events->SendText("h\xC3\xA9\x01");  // a control character is dropped
    events->SendText(
        "\xFF"
        "llo!");  // so is an invalid byte; the limit stops at 4
    EXPECT_EQ(field->text(), "h\xC3\xA9ll");
    // Two calls remove the two letters l. The accented letter before them stays whole.
    events->SendBackspace();
    events->SendBackspace();
    EXPECT_EQ(field->text(), "h\xC3\xA9");
    // The field's own text changes at once, while the label and the placeholder are checked after
    // a frame.
    m_engine->StepFrames(1);
    EXPECT_EQ(text->text(), "h\xC3\xA9");
    EXPECT_FALSE(placeholder->enabled());
    events->SendSubmit();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"h\xC3\xA9"}));
    // There is one call per edit and not one per character: two texts sent and two backspaces. The
    // text sent before the field had focus caused none.
    EXPECT_EQ(changes.size(), 4u);

    Tap({0, 0});
    Tap({0, 400});  // a press elsewhere ends editing
    EXPECT_FALSE(field->isFocused());
    // The second entry shows that losing focus reports the end of editing even though nothing was
    // typed since the field was tapped.
    EXPECT_EQ(ends.size(), 2u);
}

}  // namespace
}  // namespace lb
