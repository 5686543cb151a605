/*
 * Checks the rotation and vector helpers first, then the transforms, then the watch that tells
 * whether a world pose has changed. Forward is +z, right is +x and up is +y throughout, and the
 * expected values are small cases that can be worked out by hand from that. Transform tests set
 * local values and read the world pose back, through the parent where there is one. The watch
 * tests rely on each question also updating what the watch remembers, so their order of calls
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/PoseWatch.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

constexpr float kTol = 1e-4f;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, kTol);
    EXPECT_NEAR(a.y, b.y, kTol);
    EXPECT_NEAR(a.z, b.z, kTol);
}

class TransformTest : public testsupport::EngineFixture {};

TEST(Rotation, PositiveYawTurnsForwardTowardsRight) {
    ExpectNear(AngleAxis(90, vec3::up) * vec3::forward, vec3::right);
    ExpectNear(Euler(0, 90, 0) * vec3::forward, vec3::right);
    // Positive pitch tips the nose down.
    ExpectNear(Euler(90, 0, 0) * vec3::forward, vec3::down);
    // A positive roll about +z turns +x towards +y.
    ExpectNear(Euler(0, 0, 90) * vec3::right, vec3::up);
}

TEST(Rotation, EulerAppliesRollThenPitchThenYaw) {
    Quaternion q = Euler(30, 45, 60);
    // A product of rotations applies from the right: roll 60 about forward, then pitch 30 about
    // right, then yaw 45 about up.
    Quaternion manual = AngleAxis(45, vec3::up) * AngleAxis(30, vec3::right) * AngleAxis(60, vec3::forward);
    ExpectNear(q * Vector3(1, 2, 3), manual * Vector3(1, 2, 3));
    ExpectNear(EulerAngles(q), Vector3(30, 45, 60));
    // A negative angle comes back as its positive equal, -10 as 350.
    ExpectNear(EulerAngles(Euler(-10, 0, 0)), Vector3(350, 0, 0));
}

TEST(Rotation, LookRotationPointsForwardAndKeepsUp) {
    Quaternion q = LookRotation(Vector3(1, 0, 0));
    ExpectNear(q * vec3::forward, vec3::right);
    ExpectNear(q * vec3::up, vec3::up);
    // Straight up: a pure pitch of -90.
    Quaternion up = LookRotation(vec3::up);
    ExpectNear(up * vec3::forward, vec3::up);
    // Forward alone would leave the roll open when looking along the up direction; right staying
    // put settles it.
    ExpectNear(up * vec3::right, vec3::right);
    // Degenerate forward leaves the identity.
    ExpectNear(LookRotation(vec3::zero) * vec3::forward, vec3::forward);
}

TEST(Rotation, SlerpBlendsHalfwayAndClamps) {
    Quaternion a = kIdentity;
    Quaternion b = Euler(0, 90, 0);
    ExpectNear(Slerp(a, b, 0.5f) * vec3::forward, Normalized(Vector3(1, 0, 1)));
    ExpectNear(Slerp(a, b, 2.0f) * vec3::forward, vec3::right);
    EXPECT_NEAR(Angle(a, b), 90, 1e-3);
    // A third of the 90 degrees: 30 degrees from +z towards +x is (sin 30, 0, cos 30).
    ExpectNear(RotateTowards(a, b, 30) * vec3::forward, Vector3(0.5f, 0, std::sqrt(3.0f) / 2));
}

TEST(Vectors, RotateTowardsTurnsByAtMostTheStep) {
    // The vector form takes its step in radians, unlike the quaternion form above, which was given
    // 30 degrees.
    const float quarter = 3.14159265f / 2;
    // Half of a quarter turn from +z towards +x, keeping length 2.
    ExpectNear(RotateTowards(Vector3(0, 0, 2), Vector3(3, 0, 0), quarter / 2, 0),
               Normalized(Vector3(1, 0, 1)) * 2.0f);
    // A big enough step arrives, with the length moving by at most its own step.
    ExpectNear(RotateTowards(Vector3(0, 0, 2), Vector3(3, 0, 0), 10, 0.5f), Vector3(2.5f, 0, 0));
    // Opposite vectors still turn instead of collapsing through zero.
    Vector3 v = RotateTowards(vec3::forward, vec3::back, quarter, 0);
    // Many directions lie a quarter turn from both vectors, so only the length and the missing z
    // part are checked.
    EXPECT_NEAR(Magnitude(v), 1, kTol);
    EXPECT_NEAR(v.z, 0, kTol);
}

TEST(Vectors, DistancesAndMoves) {
    EXPECT_FLOAT_EQ(Distance(Vector3(1, 2, 3), Vector3(4, 6, 3)), 5);
    ExpectNear(MoveTowards(vec3::zero, Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    ExpectNear(MoveTowards(vec3::zero, Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(Angle(vec3::forward, vec3::right), 90);
    // There is no direction to give, so zero stays zero instead of being divided by its length.
    ExpectNear(Normalized(vec3::zero), vec3::zero);
}

TEST_F(TransformTest, ChildFollowsParentInWorldSpace) {
    auto* parent = GameObject::Create("parent");
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.SetLocalEulerAngles({0, 90, 0});
    parent->transform.localScale = {2, 2, 2};
    auto* child = GameObject::Create("child", parent);
    child->transform.localPosition = {0, 0, 1};
    // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the yaw turns it to (2,
    // 0, 0), and the parent's x of 10 makes it 12.
    ExpectNear(child->transform.position(), Vector3(12, 0, 0));
    ExpectNear(child->transform.forward(), vec3::right);
    // Setting a world position works that chain backwards: 4 above the parent, with a scale of 2,
    // is a local height of 2.
    child->transform.SetPosition({10, 4, 0});
    ExpectNear(child->transform.localPosition, Vector3(0, 2, 0));
    ExpectNear(parent->transform.InverseTransformPoint(parent->transform.TransformPoint({1, 2, 3})),
               {1, 2, 3});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseWhenAsked) {
    auto* a = GameObject::Create("a");
    a->transform.localPosition = {5, 0, 0};
    a->transform.SetLocalEulerAngles({0, 90, 0});
    auto* b = GameObject::Create("b");
    b->transform.localPosition = {0, 0, 3};
    // By default the world pose is kept and the local values are worked out anew. Passing false
    // keeps the local values instead, so c, with a local position of zero, lands on a at x 5.
    b->transform.SetParent(&a->transform);
    ExpectNear(b->transform.position(), Vector3(0, 0, 3));
    ExpectNear(b->transform.forward(), vec3::forward);
    auto* c = GameObject::Create("c");
    c->transform.SetParent(&a->transform, false);
    ExpectNear(c->transform.position(), Vector3(5, 0, 0));
    EXPECT_EQ(a->transform.childCount(), 2);
    EXPECT_THROW(a->transform.SetParent(&b->transform), std::logic_error);
}

TEST_F(TransformTest, TranslateInSelfAndWorldSpace) {
    auto* o = GameObject::Create("o");
    o->transform.SetLocalEulerAngles({0, 90, 0});
    // Self space is the default: after the yaw, 2 along the object's own z is 2 along world x.
    o->transform.Translate({0, 0, 2});
    ExpectNear(o->transform.position(), Vector3(2, 0, 0));
    o->transform.Translate({0, 0, 2}, Space::World);
    ExpectNear(o->transform.position(), Vector3(2, 0, 2));
}

TEST_F(TransformTest, RotateAroundAPointMovesAndTurns) {
    auto* o = GameObject::Create("o");
    o->transform.localPosition = {0, 0, 5};
    o->transform.RotateAround(vec3::zero, vec3::up, 90);
    ExpectNear(o->transform.position(), Vector3(5, 0, 0));
    ExpectNear(o->transform.forward(), vec3::right);
    // Seen from the pivot the object is at z -1; half a turn takes it to +1, which is z 2 in the
    // world.
    o->transform.RotateAround(Vector3(5, 0, 1), vec3::up, 180);
    ExpectNear(o->transform.position(), Vector3(5, 0, 2));
}

TEST_F(TransformTest, LookAtAndRotate) {
    auto* o = GameObject::Create("o");
    o->transform.localPosition = {1, 0, 1};
    o->transform.LookAt(Vector3(1, 0, -4));
    ExpectNear(o->transform.forward(), vec3::back);
    ExpectNear(o->transform.up(), vec3::up);
    o->transform.Rotate(vec3::up, 90);  // self space: from facing -z, a right turn faces -x
    ExpectNear(o->transform.forward(), vec3::left);
    o->transform.Rotate(Vector3(0, 90, 0), Space::World);
    ExpectNear(o->transform.forward(), vec3::forward);
}

TEST_F(TransformTest, SiblingOrderCanChange) {
    auto* p = GameObject::Create("p");
    auto* a = GameObject::Create("a", p);
    auto* b = GameObject::Create("b", p);
    // a was created first, so moving it last leaves b at index 0 and a at 1.
    a->transform.SetAsLastSibling();
    EXPECT_EQ(p->transform.GetChild(0)->gameObject(), b);
    EXPECT_EQ(a->transform.GetSiblingIndex(), 1);
    EXPECT_EQ(p->transform.Find("b"), &b->transform);
}

// The watch stands in for working a pose out again, so it must see every change that moves the
// transform in the world, at any height of the chain, and stay quiet while nothing does.
TEST_F(TransformTest, APoseWatchSeesEveryChangeFromTheTransformUpToTheRoot) {
    auto* root = GameObject::Create("root");
    auto* middle = GameObject::Create("middle", root);
    auto* leaf = GameObject::Create("leaf", middle);
    auto* elsewhere = GameObject::Create("elsewhere");
    // The changes run in this order on the same objects and add up, so the later entries build on
    // the earlier ones: leaf goes to elsewhere, back to middle, and then has no parent. The
    // objects come in as arguments because a plain function pointer cannot hold a lambda that
    // captures.
    struct Change {
        const char* what;
        void (*apply)(GameObject& root, GameObject& middle, GameObject& leaf, GameObject& elsewhere);
    } changes[] = {
        {"its own position", [](GameObject&, GameObject&, GameObject& l, GameObject&) { l.transform.localPosition.x += 1; }},
        {"its own rotation", [](GameObject&, GameObject&, GameObject& l, GameObject&) { l.transform.Rotate({0, 10, 0}); }},
        {"its own scale", [](GameObject&, GameObject&, GameObject& l, GameObject&) { l.transform.localScale.y = 2; }},
        {"the parent's position", [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.transform.localPosition.z -= 3; }},
        {"the root's rotation", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.transform.Rotate({5, 0, 0}); }},
        {"the root's scale", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.transform.localScale = {3, 3, 3}; }},
        {"a new parent", [](GameObject&, GameObject&, GameObject& l, GameObject& e) { l.transform.SetParent(&e.transform, false); }},
        {"back to the old one", [](GameObject&, GameObject& m, GameObject& l, GameObject&) { l.transform.SetParent(&m.transform, false); }},
        {"no parent at all", [](GameObject&, GameObject&, GameObject& l, GameObject&) { l.transform.SetParent(nullptr, false); }},
    };
    PoseWatch watch;
    EXPECT_TRUE(watch.Moved(leaf->transform)) << "the first look";
    // A question both answers and remembers the pose, so asking again with nothing changed gives
    // false.
    EXPECT_FALSE(watch.Moved(leaf->transform));
    for (const Change& c : changes) {
        c.apply(*root, *middle, *leaf, *elsewhere);
        EXPECT_TRUE(watch.Moved(leaf->transform)) << c.what;
        EXPECT_FALSE(watch.Moved(leaf->transform)) << "nothing more after " << c.what;
    }
    // What the watch remembers belongs to leaf, so the first question about middle counts as
    // moved.
    EXPECT_TRUE(watch.Moved(middle->transform)) << "another transform";
    // Writing the same values again moves nothing.
    middle->transform.localPosition = Vector3(middle->transform.localPosition);
    EXPECT_FALSE(watch.Moved(middle->transform));
}

// Stopping at a parent another watch has just looked at: what lies below it still counts, and so
// does hanging somewhere the walk no longer meets that parent.
TEST_F(TransformTest, APoseWatchStopsAtAParentAlreadyCheckedButSeesEverythingBelowIt) {
    auto* root = GameObject::Create("root");
    auto* module = GameObject::Create("module", root);
    auto* holder = GameObject::Create("holder", module);
    auto* point = GameObject::Create("point", holder);
    auto* elsewhere = GameObject::Create("elsewhere");
    PoseWatch watch;
    // The second argument is where the walk up stops, as long as it is met on the way.
    EXPECT_TRUE(watch.Moved(point->transform, &module->transform));
    EXPECT_FALSE(watch.Moved(point->transform, &module->transform));
    holder->transform.Rotate({0, 0, 15});
    EXPECT_TRUE(watch.Moved(point->transform, &module->transform)) << "a parent below the checked one";
    point->transform.localScale.x = 0.5f;
    EXPECT_TRUE(watch.Moved(point->transform, &module->transform)) << "its own scale";
    // The point does move in the world with root, yet the watch says no: whoever passes a checked
    // parent has to follow that parent's own moves.
    root->transform.localPosition.y = 9;
    EXPECT_FALSE(watch.Moved(point->transform, &module->transform)) << "above the checked one is the caller's";
    holder->transform.SetParent(&elsewhere->transform, false);
    EXPECT_TRUE(watch.Moved(point->transform, &module->transform)) << "no longer below the checked one";
    EXPECT_FALSE(watch.Moved(point->transform, &module->transform));
    // With module off the path the walk runs to the top, so a move of elsewhere counts now, unlike
    // root's above.
    elsewhere->transform.localPosition.z = 4;
    EXPECT_TRUE(watch.Moved(point->transform, &module->transform)) << "up to the root while it is not met";
    holder->transform.SetParent(&module->transform, false);
    EXPECT_TRUE(watch.Moved(point->transform, &module->transform)) << "back below it";
}

}  // namespace
