#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Plans {

// The build panel's header: the station's blueprints and goldprints, the merge of ten blueprints into a
// goldprint, and opening and closing the panel.
class FabricationUIManager : public platform::Component {
public:
    static inline FabricationUIManager* instance = nullptr;
    static constexpr int BlueprintsPerGoldprint = 10;

    platform::Ref<platform::GameObject> fabricationPanel;
    platform::Ref<platform::ui::Text> blueprintText, goldprintText;
    platform::Ref<platform::ui::Image> blueprintImage, goldprintImage;
    platform::Ref<platform::GameObject> mergeButton;
    platform::Ref<platform::GameObject> mergeConfirm;
    platform::Ref<platform::GameObject> hintText;

    void ShowHide();
    void Hide();
    void ShowMergeConfirm(bool show);
    void MergeBluePrints();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The hint shows exactly when one queue slot is free.
    void ShowHint();

    platform::ui::Color blueprintColor_ = platform::ui::Color::white();
    platform::ui::Color goldprintColor_ = platform::ui::Color::white();
};

}  // namespace com::Kelmora::Farholm::Scripts::Plans
