#pragma once

#include <vector>

#include "persistence/Email.h"
#include "persistence/records/Attribute.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "welcome/ReadEmail.h"
#include "welcome/RewardIcon.h"

namespace com::Kelmora::Farholm::Scripts::Emails {

// The open mail: who it is from and to, its subject and text, the rewards it carries and the button
// that claims them.
class EmailView : public platform::Component {
public:
    platform::Ref<platform::ui::Text> toText;
    platform::Ref<platform::ui::Text> fromText;
    platform::Ref<platform::ui::Text> subjectText;
    platform::Ref<platform::ui::Text> bodyText;
    platform::Template<RewardIcon> rewardTemplate;
    platform::Ref<platform::GameObject> rewardPanel;
    platform::Ref<platform::ui::Button> claimButton;
    // The claim button's label.
    platform::Ref<platform::ui::Text> claimText;
    int index = 0;
    std::vector<Attributes::Attribute> rewards;

    void ShowEmail(const Email& email, const Emails::ReadEmail& readEmail);
    // The claim button.
    void ClaimEmailRewards();
    void LoadResources(const std::vector<Attributes::Attribute>& list);
    void ClearResources();
    // Queues the rewards for the station.
    void GiveResources();

    void Update() override;

    const std::vector<platform::Ref<RewardIcon>>& icons() const { return icons_; }

private:
    void ShowClaimButton(bool claimed);
    void ShowTexts();

    Email shown_;

    std::vector<platform::Ref<RewardIcon>> icons_;
    bool claimed_ = false;
    int revision_ = -1;
};

}  // namespace com::Kelmora::Farholm::Scripts::Emails
