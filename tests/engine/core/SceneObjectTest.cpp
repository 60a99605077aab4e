/*
 * Exercises the scene object tree through a test engine that is built anew for each test:
 * placement and scale through parents, the active state, component lookups, handles and
 * destruction. Trees are built with Create, changed through one setter at a time, then compared
 * with values worked out by hand or with a walk up the parents. Where an answer may be kept
 * between reads, a table of steps changes one shared tree, and each step starts from what the
 * earlier ones left. Destroy takes full effect only when a frame runs, so checks of freed objects
 * come after Frames(1).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

// Value tells one marker from another, so a lookup test can say which object's component was
// returned.
struct Marker : Component {
    int Value = 0;
};
// A second component type with no data, to check that lookups go by type and that destroying one
// type leaves the other.
struct OtherMarker : Component {};

class SceneObjectTest : public test::EngineTest {};

// Compares each axis within 1e-4, since turning and dividing in floating point leave small
// residues where the exact answer is 0.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.X, b.X, 1e-4);
    EXPECT_NEAR(a.Y, b.Y, 1e-4);
    EXPECT_NEAR(a.Z, b.Z, 1e-4);
}

TEST_F(SceneObjectTest, TransformTreeConvertsPointsBothWays) {
    auto* parent = SceneObject::Create("parent");
    parent->SetLocalPosition({10, 20, 0});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    auto* child = SceneObject::Create("child", parent);
    child->SetLocalPosition({1, 0, 0});

    ExpectNear(child->Position(), {10, 22, 0});  // (1,0) scaled to (2,0), turned to (0,2)
    EXPECT_FLOAT_EQ(child->Rotation(), 90);
    ExpectNear(child->LossyScale(), {2, 2, 1});
    // The inverse of the parent's transform must give back the child's local position: (10,22)
    // less (10,20) is (0,2), turned back is (2,0), divided by the scale is (1,0).
    ExpectNear(parent->InverseTransformPoint(child->Position()), {1, 0, 0});
    const Vector3 p{3, -4, 5};
    // An uneven point catches swapped axes or signs: (3,-4,5) becomes (4,-4,5) in the parent,
    // (8,-8,5) scaled, (8,8,5) turned and (18,28,5) in the world, and must come all the way back.
    ExpectNear(child->InverseTransformPoint(child->TransformPoint(p)), p);

    // Setting a world position has to solve for the local one. Here the offset (-10,-20) turns
    // back to (-20,10) and halves to a local (-10,5).
    child->SetPosition({0, 0, 0});
    ExpectNear(child->Position(), {0, 0, 0});
}

TEST_F(SceneObjectTest, ReparentingKeepsWorldPlacementWhenAsked) {
    auto* a = SceneObject::Create("a");
    a->SetLocalPosition({5, 5, 0});
    auto* b = SceneObject::Create("b");
    b->SetLocalPosition({1, 2, 0});
    // By default the world position is kept and the local one recomputed: (1,2) less the parent's
    // (5,5) is (-4,-3).
    b->SetParent(a);
    ExpectNear(b->Position(), {1, 2, 0});
    ExpectNear(b->LocalPosition(), {-4, -3, 0});
    // With false the local values are kept instead, so the object jumps in the world to (-4,-3),
    // its former local position.
    b->SetParent(nullptr, false);
    ExpectNear(b->Position(), {-4, -3, 0});
    // b is listed as a root again after it leaves its parent, next to a.
    EXPECT_EQ(TheEngine->Roots().size(), 2u);
    a->SetParent(a);  // refused: an object cannot be its own parent
    EXPECT_EQ(a->Parent(), nullptr);
}

// The world scale is kept between reads; every change above an object must still reach it.
TEST_F(SceneObjectTest, WorldScaleFollowsEveryScaleAndParentChange) {
    auto* top = SceneObject::Create("top");
    auto* middle = SceneObject::Create("middle", top);
    auto* leaf = SceneObject::Create("leaf", middle);
    auto* other = SceneObject::Create("other");
    // This scale has no effect until middle is moved under other. Being uneven with top's, it
    // forces the move to recompute middle's local scale.
    other->SetLocalScale({5, 5, 1});
    struct Step {
        const char* Name;
        std::function<void()> Change;
        Vector3 Expected;
    };
    // The steps build on each other, so their order matters: each expected scale is the product of
    // the local scales above the leaf after all steps so far.
    const std::vector<Step> steps = {
        {"nothing scaled", [] {}, {1, 1, 1}},
        {"the top scaled",
         [&] {
             top->SetLocalScale({2, 3, 1});
         },
         {2, 3, 1}},
        {"the middle mirrored",
         [&] {
             // The sign has to travel down as well: 2 times -1 gives -2 on X, while Y stays 3.
             middle->SetLocalScale({-1, 1, 1});
         },
         {-2, 3, 1}},
        {"the leaf itself",
         [&] {
             // Changing the leaf's own scale must also drop its kept value: -2 times 0.5 is -1,
             // and 3 times 2 is 6.
             leaf->SetLocalScale({0.5f, 2, 1});
         },
         {-1, 6, 1}},
        {"the middle moved under another, its world scale kept",
         [&] { middle->SetParent(other); },
         {-1, 6, 1}},
        {"the old top scaled again: no longer above",
         [&] {
             // By now middle hangs under other, so a change to top must not reach the leaf.
             top->SetLocalScale({7, 7, 1});
         },
         {-1, 6, 1}},
        {"the new parent scaled",
         [&] {
             // To keep its world scale (-2,3) under a parent of 5, middle took the local scale
             // (-0.4,0.6). Doubling the parent to 10 therefore doubles the leaf to (-2,12).
             other->SetLocalScale({10, 10, 1});
         },
         {-2, 12, 1}},
        {"the leaf to the root as it was", [&] { leaf->SetParent(nullptr, false); }, {0.5f, 2, 1}},
        {"the leaf under the old top as it was", [&] { leaf->SetParent(top, false); }, {3.5f, 14, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        // Read before the change too, so a kept value is there to go stale.
        (void)leaf->LossyScale();
        (void)middle->LossyScale();
        // Reads and changes alternate: a change that fails to invalidate the value just read shows
        // up in the next line as the previous step's scale.
        step.Change();
        ExpectNear(leaf->LossyScale(), step.Expected);
    }
}

TEST_F(SceneObjectTest, ActiveInHierarchyFollowsParents) {
    auto* root = SceneObject::Create("root");
    auto* mid = SceneObject::Create("mid", root);
    auto* leaf = SceneObject::Create("leaf", mid);
    auto* marker = leaf->AddComponent<Marker>();
    root->SetActive(false);
    // The object's own switch is untouched by its parent's. Only the combined answer changes,
    // which is why switching the root back on restores the leaf without a call on it.
    EXPECT_TRUE(leaf->ActiveSelf());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_FALSE(marker->IsActiveAndEnabled());
    root->SetActive(true);
    EXPECT_TRUE(marker->IsActiveAndEnabled());
}

// Counts its enables and disables, so a test can check they pair up with the tree.
struct Tracker : Component {
    int Enables = 0;
    int Disables = 0;
    // Holds as long as enables and disables alternate, starting with an enable. With no calls yet,
    // 0 > 0 reads as off.
    bool On() const { return Enables > Disables; }

protected:
    void OnEnable() override { ++Enables; }
    void OnDisable() override { ++Disables; }
};

// The tree's own answer, walked up: what the kept flag must equal.
bool WalkedActive(const SceneObject* inObject) {
    // Stops at the first object that is switched off. A root has a null parent, so reaching null
    // means the whole chain is on.
    for (const SceneObject* o = inObject; o; o = o->Parent())
        if (!o->ActiveSelf()) return false;
    return true;
}

// Every object's flag matches the walk, and its (first) tracker has been enabled exactly when it is
// active and enabled (never twice in a row).
void ExpectAgreesWithTree(const std::vector<SceneObject*>& inObjects) {
    for (const SceneObject* o : inObjects) {
        SCOPED_TRACE(o->Name());
        EXPECT_EQ(o->ActiveInHierarchy(), WalkedActive(o));
        // Objects without a tracker are allowed; for them only the flag is compared.
        if (const auto* t = o->GetComponent<Tracker>()) {
            EXPECT_EQ(t->On(), WalkedActive(o) && t->Enabled());
            // On() alone would accept two enables and one disable. Keeping the difference at 0 or
            // 1 also catches a repeated enable or a disable that had no enable.
            EXPECT_LE(t->Enables - t->Disables, 1);
            EXPECT_GE(t->Enables - t->Disables, 0);
        }
    }
}

TEST_F(SceneObjectTest, KeptActiveFlagFollowsEveryChangeOfTheTree) {
    auto* on = SceneObject::Create("on");
    auto* off = SceneObject::Create("off");
    // Switched off before it has children, so that the objects made below must take their inactive
    // state from it at creation.
    off->SetActive(false);
    auto* child = SceneObject::Create("child", off);
    auto* grandchild = SceneObject::Create("grandchild", child);
    auto* hidden = SceneObject::Create("hidden", child);  // switched off itself
    hidden->SetActive(false);
    std::vector<SceneObject*> all = {on, off, child, grandchild, hidden};
    // The trackers are added after the switches, so those on inactive objects must begin without
    // an enable.
    for (auto* o : all) o->AddComponent<Tracker>();
    ExpectAgreesWithTree(all);
    EXPECT_FALSE(grandchild->ActiveInHierarchy()) << "created under an inactive parent";

    // All steps work on the same tree in the order listed, and the agreement check follows each of
    // them. Reordering them changes which transitions are covered.
    const struct {
        const char* Name;
        std::function<void()> Change;
    } steps[] = {
        {"child under the active root", [&] { child->SetParent(on); }},
        {"and back under the inactive one", [&] { child->SetParent(off); }},
        {"under the active root again", [&] { child->SetParent(on); }},
        {"grandparent off", [&] { on->SetActive(false); }},
        {"grandparent on", [&] { on->SetActive(true); }},
        {"hidden switched on under an active parent", [&] { hidden->SetActive(true); }},
        {"child off, then its parent off",
         [&] {
             // Two switches are now off above grandchild. Turning only the outer one on again must
             // not bring it back.
             child->SetActive(false);
             on->SetActive(false);
         }},
        {"parent on again, child still off", [&] { on->SetActive(true); }},
        {"grandchild to the root while its parent is off", [&] { grandchild->SetParent(nullptr); }},
        {"child on", [&] { child->SetActive(true); }},
        {"grandchild back under child, inactive root",
         [&] {
             // grandchild was active as a root, so moving it under an inactive tree has to disable
             // its tracker through the reparenting alone.
             on->SetActive(false);
             grandchild->SetParent(child);
         }},
        {"a new object under the inactive tree",
         [&] {
             auto* late = SceneObject::Create("late", grandchild);
             late->AddComponent<Tracker>();
             // Adding it to the shared list makes this and the later steps check the new object
             // too.
             all.push_back(late);
         }},
        {"root on: the new one comes on too", [&] { on->SetActive(true); }},
        {"a disabled tracker stays off through switches",
         [&] {
             // The owner stays active here, so the tracker's own enabled flag is what must keep it
             // off when the root is switched off and on.
             grandchild->GetComponent<Tracker>()->SetEnabled(false);
             on->SetActive(false);
             on->SetActive(true);
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Change();
        ExpectAgreesWithTree(all);
    }
}

// A component that switches its own object off while being enabled: the object and its
// children end up inactive, with every enable matched by a disable.
TEST_F(SceneObjectTest, ObjectSwitchedOffInsideOnEnableEndsInactive) {
    // Counts the enable first and then switches off the owner, so the change arrives while the
    // engine is still switching the parent's tree on.
    struct SelfOff : Tracker {
        void OnEnable() override {
            Tracker::OnEnable();
            Owner()->SetActive(false);
        }
    };
    auto* parent = SceneObject::Create("parent");
    // With the parent off, adding the components enables nothing yet. The whole subtree is then
    // switched on by one call below.
    parent->SetActive(false);
    auto* obj = SceneObject::Create("obj", parent);
    auto* first = obj->AddComponent<Tracker>();
    auto* self = obj->AddComponent<SelfOff>();
    auto* child = SceneObject::Create("child", obj);
    auto* childTracker = child->AddComponent<Tracker>();
    parent->SetActive(true);
    const std::vector<SceneObject*> all = {parent, obj, child};
    EXPECT_FALSE(obj->ActiveInHierarchy());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(parent->ActiveInHierarchy());
    // Checked by itself, because obj carries two trackers and the tree check looks at only one per
    // object.
    EXPECT_EQ(self->Enables, 1);
    EXPECT_FALSE(self->On());
    EXPECT_FALSE(first->On());
    EXPECT_FALSE(childTracker->On());
    ExpectAgreesWithTree(all);
    // Frames leave it so; switching the object on again runs the same way.
    Frames(1);
    // The parent is still on, so this enables obj again, SelfOff switches it off once more and its
    // count goes from 1 to 2.
    obj->SetActive(true);
    EXPECT_FALSE(obj->ActiveInHierarchy());
    EXPECT_EQ(self->Enables, 2);
    ExpectAgreesWithTree(all);
}

TEST_F(SceneObjectTest, ComponentLookupsRespectInactiveFlag) {
    auto* root = SceneObject::Create("root");
    auto* hidden = SceneObject::Create("hidden", root);
    hidden->AddComponent<Marker>()->Value = 1;
    auto* shown = SceneObject::Create("shown", root);
    shown->AddComponent<Marker>()->Value = 2;
    hidden->SetActive(false);

    // GetComponent looks at the object itself, not at its children, and root has no marker of its
    // own.
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    // hidden comes first among the children but is inactive, so the search passes it and returns
    // the 2 from shown. With true it is included and its 1 is met first.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->Value, 2);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->Value, 1);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(true), nullptr);
    EXPECT_EQ(TheEngine->FindObjectOfType<Marker>()->Value, 2);
    EXPECT_EQ(TheEngine->FindObjectsOfType<Marker>(true).size(), 2u);
    // The upward search begins at the object itself: root has no marker, so the 2 can only be
    // shown's own.
    EXPECT_EQ(shown->GetComponentInParent<Marker>()->Value, 2);
}

TEST_F(SceneObjectTest, HandlesReadAbsentAfterDestroyAndIdsAreNotReused) {
    auto* obj = SceneObject::Create("gone");
    Handle<Marker> marker(obj->AddComponent<Marker>());
    Handle<SceneObject> handle(obj);
    SceneObject::Destroy(obj);
    // Destroy only marks the object. The raw pointer may still be read here, but not after the
    // frame below has run.
    EXPECT_TRUE(obj->IsDestroying());
    EXPECT_EQ(TheEngine->FindObjectOfType<Marker>(), nullptr) << "objects being destroyed are not found";
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(marker);
    // The freed slot is taken by a new object, under a new generation.
    auto* fresh = SceneObject::Create("fresh");
    EXPECT_FALSE(handle);
    // A handle keeps its old id after its object is gone, which is what lets it be told from a new
    // object's id.
    EXPECT_NE(Handle<SceneObject>(fresh).Id(), handle.Id());
}

TEST_F(SceneObjectTest, DestroyingOneComponentKeepsTheObject) {
    auto* obj = SceneObject::Create("obj");
    auto* a = obj->AddComponent<Marker>();
    obj->AddComponent<OtherMarker>();
    Handle<Marker> ha(a);
    // Given a component, Destroy removes just that one; its owner and the other components stay.
    SceneObject::Destroy(a);
    Frames(1);
    EXPECT_FALSE(ha);
    EXPECT_EQ(obj->GetComponent<Marker>(), nullptr);
    EXPECT_NE(obj->GetComponent<OtherMarker>(), nullptr);
}

// Destroying takes out exactly the object asked for, wherever it sits among its siblings.
TEST_F(SceneObjectTest, DestroyedChildrenLeaveTheirSiblingsInOrder) {
    auto* parent = SceneObject::Create("parent");
    for (const char* name : {"a", "b", "c", "d", "e"}) SceneObject::Create(name, parent);
    auto names = [&] {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) out.push_back(parent->GetChild(i)->Name());
        return out;
    };
    // One child from the middle and one from the end go in the same frame, and the first child
    // goes in the next round, so each position among the siblings is covered.
    SceneObject::Destroy(parent->FindChild("b"));
    SceneObject::Destroy(parent->FindChild("e"));
    Frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "c", "d"}));
    SceneObject::Destroy(parent->FindChild("a"));
    Frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"c", "d"}));
    auto* kept = SceneObject::Create("kept");
    const auto before = Object::LiveCount();
    SceneObject::Destroy(parent);
    Frames(1);
    // The three are parent and its remaining children c and d, which go with it. kept was made
    // before the count and stays.
    EXPECT_EQ(Object::LiveCount(), before - 3);
    EXPECT_EQ(TheEngine->Roots(), std::vector<SceneObject*>{kept});
}

TEST_F(SceneObjectTest, EngineTeardownDestroysEverything) {
    const auto before = Object::LiveCount();
    auto* root = SceneObject::Create("root");
    SceneObject::Create("child", root)->AddComponent<Marker>();
    // Components count as live objects too: root, child and the marker make three.
    EXPECT_EQ(Object::LiveCount(), before + 3);
    // Ends the engine without running a frame, so teardown itself has to free the tree.
    TheEngine.reset();
    EXPECT_EQ(Object::LiveCount(), before - 0);
}

}  // namespace
}  // namespace dv
