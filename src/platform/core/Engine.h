#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace platform {

class Component;
class GameObject;
void Destroy(GameObject* object);
void Destroy(Component* component);

// Runs frames over the active scene: Start before a component's first Update, Update in hierarchy order
// for active objects, deferred destruction and scene changes at the end of the frame.
class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    // Asks for a scene change; it happens at the end of the current frame (or at once between frames
    // when no scene is loaded yet).
    static void LoadScene(const std::string& name);
    static Scene* activeScene();
    // Keeps a root object (and its children) alive through scene changes: it moves into each new scene.
    static void DontDestroyOnLoad(GameObject* root);

    // One frame of `unscaledDt` seconds of wall time.
    static void RunFrame(double unscaledDt);
    // The quit notice: every live component hears OnApplicationQuit, then quitRequested() is true.
    static void Quit();
    static bool quitRequested();

    // Changes whenever the hierarchy does (an object made, moved, shown, hidden or destroyed; a
    // component added or switched), and only then: what is worked out from the tree alone holds
    // while it stays the same.
    static uint64_t hierarchyVersion() { return version_; }

    // Tears everything down: the scene (with OnDestroy), the registry and the clock of frames.
    static void Reset();

    // While a BuildScope is open, new components wait for their Awake until the outermost scope closes.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);

    // The set or order of updating components may have changed.
    static void HierarchyChanged();
    static void ComponentAttached(Component* c);
    static void ActivationChanged(GameObject* root);
    static void ScheduleDestroy(GameObject* o);
    static void ScheduleDestroy(Component* c);
    static void AwakeAndEnable(Component* c);
    static void NotifyDisable(Component* c);
    static void DestroyNow(GameObject* o);
    static void FlushDestroyQueue();
    static void SwitchScene();

    static inline uint64_t version_ = 1;
};

}  // namespace platform
