/*
 * Pins down the order in which the engine wakes, starts, updates and destroys components, and how
 * scenes, time and lookups behave around it. Many tests hang tagged probes on small hierarchies,
 * run frames by hand and compare the shared journal with the exact sequence expected. The journal
 * is often cleared midway, so an expected list covers just the calls since the last clear. Within
 * a frame, starts come before updates, updates walk the hierarchy from parent to child, and
 * destruction and scene changes take effect at the end.
 */
#include <string>
#include <vector>

#include "platform/core/CachedComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

std::vector<std::string> journal;

// Writes each callback it overrides to the journal as tag and name, such as "a.Awake". The tag
// comes in through the constructor because Awake can run inside AddComponent, before the caller
// could set a field.
struct Probe : Component {
    std::string tag;
    int updates = 0;
    explicit Probe(std::string t = "") : tag(std::move(t)) {}
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override {
        ++updates;
        journal.push_back(tag + ".Update");
    }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
    void OnApplicationQuit() override { journal.push_back(tag + ".Quit"); }
};

class Lifecycle : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Entries from the previous test, including any written while its objects were torn down,
        // must not show up in the next one.
        journal.clear();
    }
};

TEST_F(Lifecycle, AwakeAtOnceThenStartBeforeFirstUpdate) {
    auto* a = GameObject::Create("a")->AddComponent<Probe>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    Engine::RunFrame(0.1f);
    Engine::RunFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.Update"}));
    EXPECT_EQ(a->updates, 2);
}

TEST_F(Lifecycle, UpdatesFollowHierarchyOrderAndSkipInactive) {
    auto* root = GameObject::Create("root");
    root->AddComponent<Probe>("root");
    auto* first = GameObject::Create("first", root);
    first->AddComponent<Probe>("first");
    GameObject::Create("grandchild", first)->AddComponent<Probe>("grandchild");
    auto* off = GameObject::Create("off", root);
    off->AddComponent<Probe>("off");
    GameObject::Create("second")->AddComponent<Probe>("second");
    off->SetActive(false);
    Engine::RunFrame(0.1f);
    journal.clear();
    Engine::RunFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Update", "first.Update", "grandchild.Update",
                                                 "second.Update"}));
}

// The engine keeps its list of updating components between frames; every kind of change to the
// hierarchy must reach the next frame's updates.
TEST_F(Lifecycle, ChangesBetweenAndDuringFramesReachTheUpdates) {
    struct Switcher : Component {
        std::function<void()> act;
        void Update() override {
            // The action is emptied before it runs, so it happens once even though Update is
            // called in each frame.
            if (act) std::exchange(act, nullptr)();
        }
    };
    auto* a = GameObject::Create("a");
    a->AddComponent<Probe>("a");
    auto* b = GameObject::Create("b");
    auto* bProbe = b->AddComponent<Probe>("b");
    Engine::RunFrame(0.1f);

    // b was created second, so only a list brought up to date puts its update first.
    b->transform.SetAsFirstSibling();
    journal.clear();
    Engine::RunFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Update", "a.Update"}));

    // Disabling b and adding c both change the list before the next frame. In the result c starts
    // ahead of a's update although c is a's child, because a frame runs the starts that are due
    // before the updates.
    bProbe->SetEnabled(false);
    auto* c = GameObject::Create("c", a);
    c->AddComponent<Probe>("c");
    journal.clear();
    Engine::RunFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "a.Update", "c.Update"}));

    // An earlier update hides a later object: it does not update in that frame, nor after.
    auto* s = GameObject::Create("switcher");
    // Being first, the switcher acts before a and its child c have had their turn in that frame.
    s->transform.SetAsFirstSibling();
    s->AddComponent<Switcher>()->act = [a] { a->SetActive(false); };
    Engine::RunFrame(0.1f);
    journal.clear();
    Engine::RunFrame(0.1f);
    EXPECT_EQ(journal, std::vector<std::string>{});
    // c was hidden only through its parent a. Away from it c is active again, and as it has awoken
    // and started before, it gets OnEnable and no second Awake or Start.
    c->transform.SetParent(nullptr);
    Engine::RunFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnEnable", "c.Update"}));
}

// A component without an Update of its own still starts, and leaves the frame's work after that; the
// ones around it go on updating in their order, also after a change rebuilds the list, and one that
// arrives later starts before its first update.
struct Idle : Component {
    int starts = 0;
    void Start() override { ++starts; }
};

TEST_F(Lifecycle, ComponentsWithoutUpdatesStartAndDropOutWhileTheOthersKeepUpdating) {
    auto* root = GameObject::Create("root");
    auto* idle = root->AddComponent<Idle>();
    root->AddComponent<Probe>("a");
    GameObject::Create("child", root)->AddComponent<Idle>();
    auto* b = GameObject::Create("b", root)->AddComponent<Probe>("b");
    journal.clear();
    // Both probes start before either updates, and the Idle components around them leave the order
    // of a and b as it was.
    for (int i = 0; i < 3; ++i) Engine::RunFrame(0.1f);
    EXPECT_EQ(idle->starts, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.Update",
                                                 "b.Update", "a.Update", "b.Update"}));

    journal.clear();
    // b sits out one frame and returns just as c arrives. b resumes without a new Start, while c
    // gets its Start before the first update of the frame.
    b->gameObject()->SetActive(false);
    Engine::RunFrame(0.1f);
    b->gameObject()->SetActive(true);
    GameObject::Create("c", root)->AddComponent<Probe>("c");
    Engine::RunFrame(0.1f);
    EXPECT_EQ(idle->starts, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.OnDisable", "a.Update", "b.OnEnable", "c.Awake",
                                                 "c.OnEnable", "c.Start", "a.Update", "b.Update", "c.Update"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesWhenFirstActivated) {
    auto* o = GameObject::Create("o");
    o->SetActive(false);
    // No Awake yet: adding to an inactive object puts it off until the object is first switched
    // on. Later switching gives OnDisable and OnEnable only.
    o->AddComponent<Probe>("p");
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    journal.clear();
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(Lifecycle, TemplateFieldsAreSetBeforeAwake) {
    struct Reader : Component {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Template<Reader> tpl = [](GameObject* parent) {
        auto* r = GameObject::Create("made", parent)->AddComponent<Reader>();
        // This assignment comes after AddComponent, which on an active object would normally have
        // run Awake already. Instantiate holds Awake back while the template builds, so Awake sees
        // 7 and not 0.
        r->value = 7;
        return r;
    };
    Reader* r = Instantiate(tpl, Vector3(1, 2, 3), kIdentity);
    EXPECT_EQ(r->seenInAwake, 7);
    EXPECT_EQ(r->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(Lifecycle, DestructionIsDeferredAndRefsReadNullAfterwards) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    auto* probe = child->AddComponent<Probe>("c");
    // A Ref goes null with its object, whereas the raw pointers above must not be followed once
    // the object is gone.
    Ref<GameObject> parentRef = parent;
    Ref<Probe> probeRef = probe;
    Engine::RunFrame(0.1f);
    journal.clear();

    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    Engine::RunFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));  // no update once doomed
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.get(), nullptr);
    EXPECT_EQ(GameObject::Find("parent"), nullptr);
}

TEST_F(Lifecycle, SceneLoadHappensAtEndOfFrame) {
    Engine::RegisterScene("One", [](Scene&) { GameObject::Create("one")->AddComponent<Probe>("one"); });
    Engine::RegisterScene("Two", [](Scene&) { GameObject::Create("two")->AddComponent<Probe>("two"); });
    Engine::LoadScene("One");
    Engine::RunFrame(0.1f);
    EXPECT_EQ(Engine::activeScene()->name(), "One");
    journal.clear();
    Engine::LoadScene("Two");
    EXPECT_NE(GameObject::Find("one"), nullptr);
    Engine::RunFrame(0.1f);
    EXPECT_EQ(Engine::activeScene()->name(), "Two");
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    // The old scene still updates in its last frame and is torn down before the next one is built.
    // The new probe has awoken but waits for a later frame to start.
    EXPECT_EQ(journal, (std::vector<std::string>{"one.Update", "one.OnDisable", "one.OnDestroy", "two.Awake",
                                                 "two.OnEnable"}));
    // An unregistered name is refused at the call and not at the end of the frame.
    EXPECT_THROW(Engine::LoadScene("Three"), std::invalid_argument);
}

TEST_F(Lifecycle, KeptObjectsMoveIntoTheNextScene) {
    Engine::RegisterScene("One", [](Scene&) {
        auto* keeper = GameObject::Create("keeper");
        keeper->AddComponent<Probe>("keeper");
        Engine::DontDestroyOnLoad(keeper);
        GameObject::Create("child", keeper);
        GameObject::Create("other")->AddComponent<Probe>("other");
    });
    Engine::RegisterScene("Two", [](Scene&) {});
    Engine::LoadScene("One");
    Engine::RunFrame(0.1f);
    Ref<GameObject> keeper = GameObject::Find("keeper");
    // A root can be kept, and its children travel with it; asking for a child by itself is an
    // error.
    EXPECT_THROW(Engine::DontDestroyOnLoad(GameObject::Find("keeper/child")), std::logic_error);
    journal.clear();
    Engine::LoadScene("Two");
    // The first frame updates the old scene and then swaps it, the second runs in the new one.
    // keeper is neither awoken nor started again, since it is the same object moved over.
    Engine::RunFrame(0.1f);
    Engine::RunFrame(0.1f);
    ASSERT_TRUE(keeper);
    EXPECT_EQ(GameObject::Find("keeper/child")->scene(), Engine::activeScene());
    EXPECT_EQ(GameObject::Find("other"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"keeper.Update", "other.Update", "other.OnDisable",
                                                 "other.OnDestroy", "keeper.Update"}));
}

TEST_F(Lifecycle, QuitNoticeReachesActiveComponents) {
    GameObject::Create("a")->AddComponent<Probe>("a");
    auto* off = GameObject::Create("off");
    off->AddComponent<Probe>("off");
    off->SetActive(false);
    journal.clear();
    Engine::Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Quit"}));
    EXPECT_TRUE(Engine::quitRequested());
}

TEST_F(Lifecycle, TimeScaleScalesDeltaTime) {
    // With a scale of 0 the 0.5 second frame adds nothing to game time; with 2 it counts as 1.0,
    // which is then the whole of Time::time.
    Time::timeScale = 0;
    Engine::RunFrame(0.5f);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime, 0.5f);
    Time::timeScale = 2;
    Engine::RunFrame(0.5f);
    EXPECT_EQ(Time::deltaTime, 1.0f);
    EXPECT_DOUBLE_EQ(Time::time, 1.0);
}

TEST_F(Lifecycle, ObjectsFoundByPath) {
    auto* a = GameObject::Create("Canvas");
    auto* b = GameObject::Create("Panel", a);
    auto* c = GameObject::Create("Button", b);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), c);
    EXPECT_EQ(c->path(), "Canvas/Panel/Button");
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Buton"), nullptr);
}

// root(r) ─ a(a1, a2) ─ deep(d)
//         ─ off [inactive] ─ hidden(h)
//         ─ b(b)
TEST_F(Lifecycle, ChildQueriesWalkDepthFirstAndSkipInactiveBranchesUnlessAsked) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* deep = GameObject::Create("deep", a);
    auto* off = GameObject::Create("off", root);
    auto* hidden = GameObject::Create("hidden", off);
    auto* b = GameObject::Create("b", root);
    root->AddComponent<Probe>("r");
    a->AddComponent<Probe>("a1");
    a->AddComponent<Probe>("a2");
    deep->AddComponent<Probe>("d");
    hidden->AddComponent<Probe>("h");
    b->AddComponent<Probe>("b");
    off->SetActive(false);
    auto tags = [](const std::vector<Probe*>& found) {
        std::string out;
        for (const Probe* p : found) out += p->tag + " ";
        return out;
    };
    auto tagOf = [](const Probe* p) { return p ? p->tag : std::string("none"); };
    // Ruling out r and a1 makes a2 the first match, on the same object as a1, so the search must
    // look beyond the first component of an object.
    auto notTopLevel = [](const Probe& p) { return p.tag != "r" && p.tag != "a1"; };
    auto onlyH = [](const Probe& p) { return p.tag == "h"; };

    EXPECT_EQ(tags(root->GetComponentsInChildren<Probe>()), "r a1 a2 d b ");
    EXPECT_EQ(tags(root->GetComponentsInChildren<Probe>(true)), "r a1 a2 d h b ");
    EXPECT_EQ(tagOf(root->FindComponentInChildren<Probe>(notTopLevel)), "a2");
    EXPECT_EQ(tagOf(root->FindComponentInChildren<Probe>(onlyH)), "none");
    EXPECT_EQ(tagOf(root->FindComponentInChildren<Probe>(onlyH, true)), "h");
    // Asked from below an inactive parent, an active object is still outside the hierarchy.
    EXPECT_EQ(tags(hidden->GetComponentsInChildren<Probe>()), "");
    EXPECT_EQ(tagOf(hidden->GetComponentInChildren<Probe>()), "none");
    EXPECT_EQ(tagOf(hidden->GetComponentInChildren<Probe>(true)), "h");
    off->SetActive(true);
    EXPECT_EQ(tagOf(root->FindComponentInChildren<Probe>(onlyH)), "h");
}

// A kept lookup answers what GetComponent would answer now, after each change of the components.
TEST_F(Lifecycle, AKeptComponentLookupFollowsTheComponentsComingAndGoing) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    CachedComponent<Probe> kept;
    EXPECT_EQ(kept.Of(a), nullptr);
    Probe* first = a->AddComponent<Probe>("first");
    EXPECT_EQ(kept.Of(a), first) << "a component added";
    Probe* second = a->AddComponent<Probe>("second");
    Destroy(first);
    Engine::RunFrame(0.016f);
    EXPECT_EQ(kept.Of(a), second) << "the first one destroyed";
    Destroy(second);
    // Compared with GetComponent itself, because the rule is agreement with it even while the
    // component is only marked for destruction.
    EXPECT_EQ(kept.Of(a), a->GetComponent<Probe>()) << "one doomed, not yet gone";
    Engine::RunFrame(0.016f);
    EXPECT_EQ(kept.Of(a), nullptr) << "gone at the end of the frame";
    Probe* third = a->AddComponent<Probe>("third");
    Probe* onB = b->AddComponent<Probe>("b");
    EXPECT_EQ(kept.Of(a), third);
    // The same lookup was just used for a, so it has to notice that another object is asked about.
    EXPECT_EQ(kept.Of(b), onB) << "another object";
}

}  // namespace
