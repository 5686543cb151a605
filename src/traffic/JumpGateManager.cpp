/*
 * Places a star system's jump gates in the scene and keeps their records. FillJumpGates is the way
 * in: it restores the gates from jumpGateDataList if there are records, and otherwise draws a
 * random ring. Both paths create objects through MakeGate and fill jumpgates in the same order as
 * the records. Newly drawn or pruned lists are copied to the selected star system, and the station
 * is marked as changed.
 */
#include "traffic/JumpGateManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "platform/core/Transform.h"
#include "platform/io/Debug.h"
#include "platform/util/Random.h"
#include "station/SpaceStation.h"
#include "traffic/JumpGate.h"

namespace com::Kelmora::Farholm::Scripts {

using platform::Vector3;

namespace {

// A position needs at least three values, the first three of them finite; NaN or infinity would
// put the gate nowhere. Further values are ignored.
bool UsablePosition(const JumpGateData& gate) {
    return gate.location && gate.location->size() >= 3 &&
           std::all_of(gate.location->begin(), gate.location->begin() + 3,
                       [](float v) { return std::isfinite(v); });
}

Saves::StarSystem* SelectedSystem() {
    if (!SaveSystem::data || !SaveSystem::data->starSystems) return nullptr;
    auto& systems = *SaveSystem::data->starSystems;
    const int index = SaveSystem::data->systemIndex;
    // The index comes from saved data, so it is checked at both ends before use.
    if (index < 0 || index >= static_cast<int>(systems.size())) return nullptr;
    return &systems[static_cast<size_t>(index)];
}

JumpGateData RecordOf(const platform::Transform& t) {
    const Vector3 p = t.position();
    const platform::Quaternion q = t.rotation();
    JumpGateData data;
    data.location = std::vector<float>{p.x, p.y, p.z};
    // Only x, y and z of the quaternion are kept, which is not the whole rotation. LoadJumpGates
    // does not read them; it turns each gate towards the origin again.
    data.rotation = std::vector<float>{q.x, q.y, q.z};
    return data;
}

}  // namespace

void JumpGateManager::Awake() {
    // The first manager to wake keeps the instance; OnDestroy clears it only if it is the one
    // registered.
    if (!instance) instance = this;
}

void JumpGateManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void JumpGateManager::Describe(Fields& out) const {
    out.emplace_back("gates", std::to_string(GatePositions().size()));
}

std::vector<Vector3> JumpGateManager::GatePositions() const {
    std::vector<Vector3> out;
    for (const auto& gate : jumpgates)
        if (const platform::GameObject* g = gate.get()) out.push_back(g->transform.position());
    return out;
}

void JumpGateManager::FillJumpGates() {
    // Gates already in the scene make this a no-op, so repeated calls do not double them.
    if (!jumpgates.empty()) return;
    if (!jumpGateDataList.empty())
        LoadJumpGates();
    else
        InstantiateJumpGates();
}

platform::GameObject* JumpGateManager::MakeGate() {
    platform::GameObject* parent = jumpGateCollection ? jumpGateCollection.get() : gameObject();
    JumpGate* gate = jumpGateTemplate ? platform::Instantiate(jumpGateTemplate, parent) : nullptr;
    // Without a template, or if the copy fails, a plain object named "JumpGate" stands in, so
    // callers always have a transform to place.
    return gate ? gate->gameObject() : platform::GameObject::Create("JumpGate", parent);
}

void JumpGateManager::InstantiateJumpGates() {
    jumpGateDataList.clear();
    int n = platform::Random::Range(minCount, maxCount);
    // Covers count settings that yield zero or less, and keeps the divisions below from dividing
    // by zero.
    if (n <= 0) n = 2;
    const float sector = 360.0f / static_cast<float>(n);
    // The jitter shrinks as gates are added. With 3 gates a sector is 120 degrees and the jitter
    // 40, so gates lie within 40 degrees of 0, 120 and 240 and neighbours stay at least 40 degrees
    // apart.
    const float jitter = sector / static_cast<float>(n);
    const platform::Transform& self = gameObject()->transform;
    for (int i = 0; i < n; ++i) {
        platform::GameObject* gate = MakeGate();
        const float h = platform::Random::Range(-beltHeight, beltHeight);
        const float w = platform::Random::Range(0.0f, beltWidth);
        const float a = platform::Random::Range(-jitter, jitter);
        platform::Transform& t = gate->transform;
        t.SetPosition(self.position());
        t.SetRotation(self.rotation());
        // The turn must precede the move: Translate works along the gate's own axes, so the
        // heading set here decides which way the radius carries it.
        t.Rotate(platform::vec3::up, a + sector * static_cast<float>(i));
        t.Translate(Vector3{0, h, radius + w}, platform::Space::Self);
        t.LookAt(platform::vec3::zero);
        jumpgates.emplace_back(gate);
        // Recorded after LookAt, so the stored rotation is the final one.
        jumpGateDataList.push_back(RecordOf(t));
    }
    StoreGates();
}

void JumpGateManager::LoadJumpGates() {
    const size_t stored = jumpGateDataList.size();
    std::erase_if(jumpGateDataList, [](const JumpGateData& g) { return !UsablePosition(g); });
    if (jumpGateDataList.size() != stored) {
        platform::Debug::LogWarning(
            fmt::format("Dropped {} jump gates without a position.", stored - jumpGateDataList.size()));
        // An empty list is not stored here, because InstantiateJumpGates below draws new gates and
        // stores those itself.
        if (!jumpGateDataList.empty()) StoreGates();
    }
    if (jumpGateDataList.empty()) {
        InstantiateJumpGates();
        return;
    }
    for (const JumpGateData& record : jumpGateDataList) {
        platform::GameObject* gate = MakeGate();
        // Dereferencing is sound because records without a usable position were erased above.
        const auto& p = *record.location;
        gate->transform.SetPosition(Vector3{p[0], p[1], p[2]});
        gate->transform.LookAt(platform::vec3::zero);
        jumpgates.emplace_back(gate);
    }
}

void JumpGateManager::StoreGates() {
    if (Saves::StarSystem* system = SelectedSystem()) system->jumpGates = jumpGateDataList;
    if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;
}

}  // namespace com::Kelmora::Farholm::Scripts
