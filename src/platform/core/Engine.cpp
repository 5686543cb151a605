/*
 * Drives the components of one active scene frame by frame, and handles their waking, disabling
 * and destruction as well as scene changes. It all works on one shared State, and a version
 * counter bumped by changes to the tree tells RunFrame when its component list is out of date.
 * Destruction and scene changes asked for during a frame wait until its updates are done, so the
 * raw pointers in that list hold throughout. Callbacks may re-enter these functions, so flags are
 * set before a callback runs and components are gathered before they are called.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

struct State {
    std::map<std::string, Engine::SceneBuilder> registry;
    std::unique_ptr<Scene> scene;
    std::string pendingScene;
    bool hasPending = false;
    int buildDepth = 0;
    std::vector<Component*> pendingAwake;
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    // The components that update, in hierarchy order. It is collected again only after the hierarchy
    // changed (an object made, moved, shown, hidden or destroyed; a component added or switched), so a
    // frame in which nothing changed costs no walk over the scene.
    std::vector<Component*> frameList;
    size_t unstarted = 0;  // of the frame list: while none is left, a frame skips the Start pass
    // Starts at 0 while the engine's version starts at 1, so the first frame with a scene collects
    // its list.
    uint64_t frameListVersion = 0;
    std::vector<Ref<GameObject>> keepAcrossScenes;
    bool quit = false;
};

State& S() {
    static State s;
    return s;
}

template <class F>
void ForSubtree(GameObject* o, F&& f) {
    f(o);
    for (const auto& child : o->children()) ForSubtree(child.get(), f);
}

// Appends enabled components parent first, then children in sibling order. An inactive object cuts
// off its whole subtree. The ancestors of `o` are not looked at, so the caller starts from a root
// or from an object it knows to be active in the hierarchy.
void CollectActive(GameObject* o, std::vector<Component*>& out) {
    if (!o->activeSelf()) return;
    for (const auto& c : o->components())
        if (c->enabled()) out.push_back(c.get());
    for (const auto& child : o->children()) CollectActive(child.get(), out);
}

}  // namespace

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    S().registry[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) { return S().registry.count(name) > 0; }

// Only notes the name; a second request before the switch replaces the first. An unknown name
// throws here, at the caller, rather than later in SwitchScene.
void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) throw std::invalid_argument("no scene named '" + name + "'");
    S().pendingScene = name;
    S().hasPending = true;
}

Scene* Engine::activeScene() {
    auto& s = S();
    if (!s.scene) s.scene = std::make_unique<Scene>("");
    return s.scene.get();
}

void Engine::DontDestroyOnLoad(GameObject* root) {
    if (!root || root->parent()) throw std::logic_error("only a root object can outlive its scene");
    S().keepAcrossScenes.emplace_back(root);
}

void Engine::RunFrame(double unscaledDt) {
    auto& s = S();
    // activeScene() makes an unnamed empty scene on demand, so an empty scene counts as none
    // loaded and the first real one is built before this frame's updates.
    if (s.hasPending && (!s.scene || s.scene->roots().empty())) SwitchScene();

    // The components read single-precision steps; the running totals add the exact ones.
    Time::unscaledDeltaTime = static_cast<float>(unscaledDt);
    // With timeScale 0.5, a step of 0.02 s gives a deltaTime of 0.01 and adds 0.01 to time but
    // 0.02 to unscaledTime.
    Time::deltaTime = static_cast<float>(unscaledDt * Time::timeScale);
    Time::time += unscaledDt * Time::timeScale;
    Time::unscaledTime += unscaledDt;
    Time::frameCount++;

    if (s.scene) {
        auto& list = s.frameList;
        if (s.frameListVersion != Engine::hierarchyVersion()) {
            list.clear();
            for (const auto& root : s.scene->roots()) CollectActive(root.get(), list);
            // Doomed ones get no more updates; started ones whose Update is empty have no need of any.
            std::erase_if(list, [](const Component* c) { return c->destroyed_ || (c->started_ && !c->updates_); });
            s.unstarted = static_cast<size_t>(
                std::count_if(list.begin(), list.end(), [](const Component* c) { return !c->started_; }));
            s.frameListVersion = Engine::hierarchyVersion();
        }
        // Everything in the list was live when it was collected; only after a change this frame must each
        // one be asked again.
        auto live = [&s](const Component* c) { return s.frameListVersion == Engine::hierarchyVersion() || c->isActiveAndEnabled(); };
        if (s.unstarted > 0)
            for (Component* c : list) {
                // A component that has not awoken is passed over and stays counted in `unstarted`,
                // so the pass runs again next frame.
                if (!c->started_ && c->awoken_ && live(c)) {
                    c->started_ = true;
                    --s.unstarted;
                    c->Start();
                }
            }
        bool emptyUpdates = false;
        for (Component* c : list)
            if (c->started_ && live(c)) {
                c->Update();
                emptyUpdates = emptyUpdates || !c->updates_;
            }
        // Nothing is destroyed before the end of the frame, so every entry can still be asked.
        if (emptyUpdates) std::erase_if(list, [](const Component* c) { return c->started_ && !c->updates_; });
    }

    // Destruction comes before the scene change, so OnDestroy of objects destroyed this frame
    // still runs in the old scene.
    FlushDestroyQueue();
    if (s.hasPending) SwitchScene();
}

void Engine::HierarchyChanged() { version_++; }

void Engine::Quit() {
    auto& s = S();
    if (s.scene) {
        std::vector<Component*> list;
        for (const auto& root : s.scene->roots()) CollectActive(root.get(), list);
        // Asked again before each call, because an earlier handler may have disabled, hidden or
        // destroyed this one.
        for (Component* c : list)
            if (c->isActiveAndEnabled()) c->OnApplicationQuit();
    }
    s.quit = true;
}

bool Engine::quitRequested() { return S().quit; }

void Engine::Reset() {
    auto& s = S();
    if (s.scene) {
        while (!s.scene->roots().empty()) DestroyNow(s.scene->roots().back().get());
        s.scene.reset();
    }
    s.registry.clear();
    s.hasPending = false;
    s.pendingScene.clear();
    // The queues are emptied after the teardown, since OnDestroy may have added to them.
    s.pendingAwake.clear();
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    s.keepAcrossScenes.clear();
    s.buildDepth = 0;
    s.quit = false;
    s.frameList.clear();
    s.unstarted = 0;
    // Counts on rather than returning to 1, so nothing worked out under an earlier version can
    // match a later one.
    version_++;
    Time::deltaTime = Time::unscaledDeltaTime = 0;
    Time::time = Time::unscaledTime = 0;
    Time::timeScale = 1;
    Time::frameCount = 0;
}

Engine::BuildScope::BuildScope() { S().buildDepth++; }

Engine::BuildScope::~BuildScope() {
    auto& s = S();
    if (--s.buildDepth > 0) return;
    // Awake may build more objects; those join the queue and are handled in this same loop.
    for (size_t i = 0; i < s.pendingAwake.size(); ++i) {
        // Read by index, because an Awake that opens its own scope grows this vector, drains it
        // when that scope closes and clears it, which also ends this loop.
        Component* c = s.pendingAwake[i];
        // Components on hidden objects leave the queue without waking; ActivationChanged wakes the
        // enabled ones when their object is shown.
        if (!c->destroyed_ && c->gameObject()->activeInHierarchy()) AwakeAndEnable(c);
    }
    s.pendingAwake.clear();
}

void Engine::ComponentAttached(Component* c) {
    auto& s = S();
    version_++;
    if (s.buildDepth > 0)
        s.pendingAwake.push_back(c);
    else if (c->gameObject()->activeInHierarchy())
        AwakeAndEnable(c);
}

void Engine::AwakeAndEnable(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Tested after Awake, which may itself have disabled the component or hidden its object.
    // enabledNotified_ keeps OnEnable from running twice without an OnDisable between.
    if (c->enabled_ && !c->enabledNotified_ && c->gameObject()->activeInHierarchy()) {
        c->enabledNotified_ = true;
        c->OnEnable();
    }
}

void Engine::NotifyDisable(Component* c) {
    if (!c->enabledNotified_) return;
    c->enabledNotified_ = false;
    c->OnDisable();
}

void Engine::ActivationChanged(GameObject* root) {
    HierarchyChanged();
    bool building = S().buildDepth > 0;
    if (root->activeInHierarchy()) {
        std::vector<Component*> list;
        CollectActive(root, list);
        // During a build, components that have not awoken are left to the pending queue, so their
        // Awake still waits for the outermost scope.
        for (Component* c : list)
            if (!building || c->awoken_) AwakeAndEnable(c);
    } else {
        std::vector<Component*> list;
        // Takes the whole subtree, because CollectActive would stop at the object just hidden.
        // NotifyDisable then passes over those that never had OnEnable.
        ForSubtree(root, [&](GameObject* o) {
            for (const auto& c : o->components()) list.push_back(c.get());
        });
        for (Component* c : list) NotifyDisable(c);
    }
}

void Engine::ScheduleDestroy(GameObject* o) {
    if (o->destroyed_) return;
    HierarchyChanged();
    // The marks take effect at once: isActiveAndEnabled() turns false and the components get no
    // more updates. Only the top object is queued, since DestroyNow takes its subtree along.
    ForSubtree(o, [](GameObject* x) {
        x->destroyed_ = true;
        for (const auto& c : x->components()) c->destroyed_ = true;
    });
    S().destroyObjects.emplace_back(o);
}

void Engine::ScheduleDestroy(Component* c) {
    if (c->destroyed_) return;
    HierarchyChanged();
    c->destroyed_ = true;
    S().destroyComponents.emplace_back(c);
}

void Engine::DestroyNow(GameObject* o) {
    HierarchyChanged();
    std::vector<Component*> list;
    ForSubtree(o, [&](GameObject* x) {
        x->destroyed_ = true;
        for (const auto& c : x->components()) list.push_back(c.get());
    });
    // OnDisable and OnDestroy run for the whole subtree while all its objects still exist. A
    // component that never awoke gets no OnDestroy.
    for (Component* c : list) {
        c->destroyed_ = true;
        NotifyDisable(c);
        if (c->awoken_) c->OnDestroy();
    }
    auto& sib = o->siblings();
    auto it = std::find_if(sib.begin(), sib.end(), [o](const auto& p) { return p.get() == o; });
    if (it != sib.end()) {
        // Taken out of the list first, so the object is deleted only after the erase has finished,
        // not while the vector is shifting its elements.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        sib.erase(it);
    }
}

void Engine::FlushDestroyQueue() {
    auto& s = S();
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!s.destroyObjects.empty() || !s.destroyComponents.empty()) {
        // Works on a moved-out batch, so what OnDestroy queues goes into a fresh list for the next
        // pass instead of growing the one being walked.
        auto comps = std::move(s.destroyComponents);
        s.destroyComponents.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            NotifyDisable(c);
            if (c->awoken_) c->OnDestroy();
            auto& owned = c->gameObject_->components_;
            auto it = std::find_if(owned.begin(), owned.end(), [c](const auto& p) { return p.get() == c; });
            if (it != owned.end()) {
                std::unique_ptr<Component> doomed = std::move(*it);
                owned.erase(it);
            }
        }
        auto objs = std::move(s.destroyObjects);
        s.destroyObjects.clear();
        for (auto& ref : objs)
            if (GameObject* o = ref.get()) DestroyNow(o);
    }
}

void Engine::SwitchScene() {
    auto& s = S();
    version_++;
    s.hasPending = false;
    // A copy, because LoadScene called from an OnDestroy or from the builder rewrites
    // pendingScene. Since hasPending is already cleared, such a request stands for a later switch.
    std::string name = s.pendingScene;
    std::vector<std::unique_ptr<GameObject>> kept;
    if (s.scene) {
        auto& roots = s.scene->roots_;
        std::erase_if(s.keepAcrossScenes, [](const Ref<GameObject>& r) { return !r; });
        for (auto& ref : s.keepAcrossScenes) {
            auto it =
                std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == ref.get(); });
            // Skips a root listed twice, already moved out by its first entry, and an object that
            // has since been given a parent, which shares the fate of its root.
            if (it == roots.end()) continue;
            kept.push_back(std::move(*it));
            roots.erase(it);
        }
        while (!s.scene->roots().empty()) DestroyNow(s.scene->roots().back().get());
        FlushDestroyQueue();
    }
    // The new scene must be in place before the builder runs, as objects created without a parent
    // join the active scene. Kept roots go in first, ahead of whatever the builder adds.
    s.scene = std::make_unique<Scene>(name);
    for (auto& o : kept) {
        o->scene_ = s.scene.get();
        s.scene->roots_.push_back(std::move(o));
    }
    // Stays open until the builder has returned, so the first Awake finds the whole scene built.
    BuildScope scope;
    s.registry.at(name)(*s.scene);
}

}  // namespace platform
