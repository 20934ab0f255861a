#pragma once
#include "engine/Component.h"

#include <string_view>

namespace tap {

// Plays the chosen button effect on every click of the button on its own object.
// Template field "buttonType": "se_bt", "se_bt_ok" or "se_bt_cancel".
class ButtonSound : public eng::Component {
public:
    enum class ButtonType { se_bt = 0, se_bt_ok = 1, se_bt_cancel = 2 };

    // The effect's name, which is also how templates write the type.
    static std::string_view nameOf(ButtonType type);

    void readFields(const eng::FieldReader& fields) override;

    ButtonType buttonType = ButtonType::se_bt;

protected:
    void onStart() override;

private:
    void OnClick();
};

} // namespace tap
