// How the built mine looks on a phone: the panels keep clear of each other, of the
// elevator's rope and cabin, and of the screen's edges; the foreman's texts fit in
// their panel; the tutorial hands leave once a foreman runs the facility.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/mine/animation/CharacterAnimation.h"
#include "game/mine/foreman/ForemanUI.h"
#include "game/mine/miners/BaseMiner.h"
#include "game/ui/TutorialHand.h"
#include "tests/game/mine/scene/MineSceneFixture.h"

namespace deepvein {
namespace {
using test::Row;

// Measures the opened mine in screen pixels and checks what the player sees of its facilities.
// Interface parts give their screen rectangle themselves, while the elevator's sprites live in
// world space and go through the main camera first, so both kinds can be compared as boxes. Boxes
// can only be collected once the mine is open and some frames have run. The later tests follow a
// facility across the hiring of its foreman: the tutorial hand goes, and the foreman's figure
// appears and plays its animations.
struct Box {
    std::string Name;
    dv::Rect Area;  // screen pixels
};

// The comparisons are strict, so boxes that merely touch are clear of each other: one from 0 to 10
// and one from 10 to 20 do not overlap. Both axes have to intersect.
bool Overlap(const dv::Rect& inA, const dv::Rect& inB) {
    return inA.X < inB.XMax() && inB.X < inA.XMax() && inA.Y < inB.YMax() && inB.Y < inA.YMax();
}

std::string Describe(const dv::Rect& inRect) {
    return "(" + std::to_string(inRect.X) + ", " + std::to_string(inRect.Y) + ", " +
           std::to_string(inRect.W) + " x " + std::to_string(inRect.H) + ")";
}

class MineLayoutTest : public test::MineSceneTest {
protected:
    // Three open shafts, the first two and the elevator with a foreman, so both faces of the panel show.
    void OpenGrownMine() {
        // Shaft 3 is left without a foreman on purpose: its panel shows the hire offer while the
        // hired ones show rank and boost.
        Statics(Row{}, Row{}, Row{});
        SaveShafts(3);
        OpenMine();
        Facade()->CollectGold(BigNumber(100000));
        ShaftAt(1)->EquipForeman();
        ShaftAt(2)->EquipForeman();
        TheElevator()->EquipForeman();
        // Hiring and the new gold change what the panels show, so a few frames pass before
        // anything is measured.
        Frames(3);
    }

    // Converts two opposite corners and rebuilds an upright rectangle from them. The minimum and
    // the absolute differences keep width and height positive even if an axis runs the other way
    // on screen. It needs a main camera, so the mine must be open.
    static dv::Rect ScreenOf(const dv::Rect& inWorld) {
        const dv::Camera* camera = dv::Camera::Main();
        const dv::Vector3 a = camera->WorldToScreenPoint({inWorld.X, inWorld.Y, 0});
        const dv::Vector3 b = camera->WorldToScreenPoint({inWorld.XMax(), inWorld.YMax(), 0});
        return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
    }

    template <class T>
    static void AddShown(std::vector<Box>& ioBoxes, const std::string& inName, const dv::Handle<T>& inPart) {
        // A part that is missing, or hidden by itself or by a parent, adds no box. Callers can
        // therefore offer every variant of a button and get only those on show.
        const T* part = inPart.Get();
        if (!part || !part->Owner()->ActiveInHierarchy()) return;
        // A part without a RectTransform is left out silently; the minimum count in the test
        // guards against losing too many this way.
        if (const auto* rect = part->Owner()->template GetComponent<dv::RectTransform>())
            ioBoxes.push_back({inName, rect->ScreenRect()});
    }

    // Every panel and button the facilities show, named after their facility.
    std::vector<Box> Panels() {
        std::vector<Box> boxes;
        // Takes the base class, so elevator, warehouse and shafts are measured alike. Both the
        // normal and the greyed upgrade sign are offered, and AddShown drops the hidden one.
        auto facility = [&](const std::string& inName, BaseFacility* inFacility) {
            AddShown(boxes, inName + " upgrade", inFacility->_btnUpgrade);
            AddShown(boxes, inName + " upgrade (greyed)", inFacility->_btnUpgradeDisable);
            // The handle holds the panel itself, so its visibility is tested here and its
            // rectangle read directly; a visible panel must have a RectTransform.
            if (ForemanUI* panel = inFacility->_foremanUI.Get(); panel && panel->Owner()->ActiveInHierarchy())
                boxes.push_back({inName + " foreman panel",
                                 panel->Owner()->GetComponent<dv::RectTransform>()->ScreenRect()});
        };
        facility("elevator", TheElevator());
        facility("warehouse", TheWarehouse());
        // Covers the three open shafts and the first two closed ones below them. A step with no
        // shaft is passed over.
        for (int step = 1; step <= 5; ++step) {
            Shaft* shaft = ShaftAt(step);
            if (!shaft) continue;
            const std::string name = "shaft " + std::to_string(step);
            facility(name, shaft);
            // Only a closed shaft that is next in line shows one of these, so in the grown mine it
            // is shaft 4.
            AddShown(boxes, name + " buy", shaft->_btnNewShaft);
            AddShown(boxes, name + " buy (greyed)", shaft->_btnNewShaftDisable);
            // A crew without a foreman stands at the bin, under the level sign.
            if (!shaft->ForemanData())
                for (const auto& miner : shaft->Miners())
                    if (miner) AddShown(boxes, name + " miner's load", miner->_txtDepositGold);
        }
        return boxes;
    }

    // The rope and the cabin of the elevator, on screen.
    std::vector<Box> ElevatorParts() {
        std::vector<Box> parts;
        Elevator* elevator = TheElevator();
        // The cabin is measured by the first sprite found under it, not by all of its parts.
        if (dv::SceneObject* cabin = elevator->_imgElevator.Get())
            if (auto* cage = cabin->GetComponentInChildren<dv::SpriteRenderer>())
                parts.push_back({"cabin", ScreenOf(cage->WorldBounds())});
        if (dv::SceneObject* ropes = elevator->_ropes.Get())
            for (dv::SpriteRenderer* sprite : ropes->GetComponentsInChildren<dv::SpriteRenderer>(true)) {
                // The rope consists of several sprites. Those wholly above or below the screen are
                // dropped, since they cannot be covered by anything the player sees.
                const dv::Rect area = ScreenOf(sprite->WorldBounds());
                if (area.YMax() >= 0 && area.Y <= static_cast<float>(dv::Screen::Height()))
                    parts.push_back({"rope", area});
            }
        return parts;
    }
};

// Both phone sizes the game is laid out for: the same picture at two pixel densities.
class MineLayoutOnScreenTest : public MineLayoutTest,
                               public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MineLayoutOnScreenTest, PanelsKeepClearOfEachOtherTheRopeTheCabinAndTheScreenEdges) {
    const auto [width, height] = GetParam();
    // The drawing backend sets the screen's size every frame: give it the phone's.
    auto* backend = dynamic_cast<dv::NullRenderer*>(&dv::RenderSystem::Current()->Renderer());
    // The cast gives null for any other drawing backend, and then the size could not be set.
    ASSERT_NE(backend, nullptr);
    backend->SetOutputSize({static_cast<float>(width), static_cast<float>(height)});
    // Set here as well, and before the mine opens, so the scene is already built at the phone's
    // size and not only drawn at it from the first frame on.
    dv::Screen::SetSize(width, height);
    OpenGrownMine();
    const std::vector<Box> panels = Panels();
    const std::vector<Box> elevator = ElevatorParts();
    // Five upgrade signs, five foreman panels and one buy button make 11. The minimum also keeps
    // the loops below from passing on an empty list.
    ASSERT_GE(panels.size(), 11u)
        << "the upgrade signs and foreman panels of five facilities, one buy button";
    ASSERT_GE(elevator.size(), 2u) << "the cabin and some rope on screen";
    ASSERT_EQ(dv::Screen::Width(), width) << "the mine was drawn at the phone's size";
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const dv::Rect& a = panels[i].Area;
        // Only the left and right edges are checked. The column of shafts runs downwards, and the
        // height is not compared.
        EXPECT_GE(a.X, 0) << panels[i].Name << " " << Describe(a);
        EXPECT_LE(a.XMax(), static_cast<float>(width)) << panels[i].Name << " " << Describe(a);
        // Starting at i + 1 compares each pair once and never a box with itself; 11 panels make 55
        // pairs.
        for (std::size_t j = i + 1; j < panels.size(); ++j)
            EXPECT_FALSE(Overlap(a, panels[j].Area)) << panels[i].Name << " " << Describe(a) << " covers "
                                                     << panels[j].Name << " " << Describe(panels[j].Area);
        for (const Box& part : elevator)
            EXPECT_FALSE(Overlap(a, part.Area)) << panels[i].Name << " " << Describe(a) << " covers the "
                                                << part.Name << " " << Describe(part.Area);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, MineLayoutOnScreenTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}));

TEST_F(MineLayoutTest, TheForemansTextsFitTheirPanelAtTheirSmallestSize) {
    OpenGrownMine();
    // Shaft 1 has a foreman and shaft 3 has none, so the texts are measured on both faces of the
    // panel.
    for (BaseFacility* facility :
         {static_cast<BaseFacility*>(ShaftAt(1)), static_cast<BaseFacility*>(ShaftAt(3))}) {
        ForemanUI* panel = facility->_foremanUI.Get();
        ASSERT_NE(panel, nullptr);
        const dv::Rect frame = panel->Owner()->GetComponent<dv::RectTransform>()->ScreenRect();
        // The longest texts each line can get: rank, boost, status and the hire price.
        const std::vector<std::pair<dv::Text*, std::string>> longest = {
            {panel->_txtRank.Get(), "Executive"},
            {panel->_txtBoostType.Get(), "Movement Speed"},
            {panel->_txtStatus.Get(), "Cooldown: 5:00"},
            {panel->_txtEquip.Get(), "999.9aa"},
            {panel->_txtEquipDisable.Get(), "999.9aa"}};
        for (auto& [text, content] : longest) {
            ASSERT_NE(text, nullptr);
            // The line's own box has to lie within the panel first; the text is then measured
            // against that box.
            const dv::Rect box = text->Owner()->GetComponent<dv::RectTransform>()->ScreenRect();
            EXPECT_GE(box.X, frame.X) << content << " starts left of its panel";
            EXPECT_LE(box.XMax(), frame.XMax()) << content << " ends right of its panel";
            // The label is borrowed for the measurement, so its text and size are kept here and
            // put back at the end of the round.
            const std::string kept = text->Content;
            const float size = text->FontSize;
            text->Content = content;
            // Only labels that may shrink are tried at their smallest size. The others must fit at
            // the size they have.
            if (text->BestFit) text->FontSize = text->MinFontSize;
            // The preferred size is in the label's own units but the box is in pixels. A label 200
            // units wide drawn over 100 pixels has a scale of 0.5, so a text of 180 units takes 90
            // pixels and fits.
            const float scale = box.W / text->Owner()->GetComponent<dv::RectTransform>()->LocalRect().W;
            EXPECT_LE(text->PreferredSize().X * scale, box.W) << content << " does not fit";
            text->Content = kept;
            text->FontSize = size;
        }
    }
}

TEST_F(MineLayoutTest, AHandLeavesAFacilityOnceItsForemanIsHiredAndStaysAway) {
    Statics(Row{}, Row{}, Row{});
    SaveShafts(1);
    OpenMine();
    Frames(2);
    // A facility whose hand no longer exists counts as showing none, so the check holds whether
    // the hand is hidden or destroyed.
    auto shows = [](BaseFacility* inFacility) {
        TutorialHand* hand = inFacility->_tutorialHand.Get();
        return hand && hand->Owner()->ActiveInHierarchy();
    };
    std::vector<BaseFacility*> facilities = {ShaftAt(1), TheElevator(), TheWarehouse()};
    // Makes sure that a hand is there to begin with; otherwise its absence later would mean
    // nothing.
    for (BaseFacility* facility : facilities) EXPECT_TRUE(shows(facility)) << "untouched, a hand points";
    // Plenty for three foremen and an upgrade each, so no step below fails for lack of gold.
    Facade()->CollectGold(BigNumber(100000));
    for (BaseFacility* facility : facilities) {
        SCOPED_TRACE(std::string(ToString(facility->Data()->Type)));
        facility->EquipForeman();
        ASSERT_TRUE(facility->HasForeman());
        // Read with no frame in between, so hiring itself has to take the hand away.
        EXPECT_FALSE(shows(facility)) << "the foreman works it: no tap to teach";
        facility->OnUpgrade();  // a resync asks the hand again
        // Gives the hand a few frames in which it could return after the upgrade.
        Frames(3);
        EXPECT_FALSE(shows(facility)) << "it does not come back";
    }
}

TEST_F(MineLayoutTest, AHiredForemanStandsAtHisFacilityAndNodsWithoutAWarning) {
    Statics(Row{}, Row{}, Row{});
    SaveShafts(1);
    OpenMine();
    Frames(2);
    std::vector<BaseFacility*> facilities = {ShaftAt(1), TheElevator(), TheWarehouse()};
    for (BaseFacility* facility : facilities) {
        // The figure exists from the start and is merely inactive, so hiring has to switch it on.
        CharacterAnimation* figure = facility->_foreman.Get();
        ASSERT_NE(figure, nullptr);
        EXPECT_FALSE(figure->Owner()->ActiveInHierarchy()) << "nobody there before a hire";
    }
    Facade()->CollectGold(BigNumber(100000));
    // Begins after the mine is built, so only warnings from the hiring onwards are judged.
    dv::LogCapture log;
    for (BaseFacility* facility : facilities) {
        facility->EquipForeman();
        CharacterAnimation* figure = facility->_foreman.Get();
        EXPECT_TRUE(figure->Owner()->ActiveInHierarchy()) << ToString(facility->Data()->Type);
        // The name is read a frame later. It has to be the requested one, which shows that the
        // figure knows this animation and switched to it.
        facility->PlayForemanAnimation("Hit");
        Frames(1);
        EXPECT_EQ(figure->GetCurrentAnimationName(), "Hit") << ToString(facility->Data()->Type);
    }
    Frames(600);  // ten seconds of foremen at work
    // Other warnings are let through; only those that contain "not found" fail the test.
    for (const std::string& line : log.Texts(dv::ELogLevel::Warning))
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
}  // namespace deepvein
