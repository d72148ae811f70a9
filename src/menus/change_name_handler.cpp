/*
 * Checks the typed name, then either shows the matching warning and leaves the panel open, or
 * passes the cleaned name to the main menu and closes the panel.
 */
#include "menus/change_name_handler.h"

#include "menus/main_menu_handler.h"
#include "menus/menu_panels.h"
#include "menus/player_name.h"
#include "platform/objects/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace tiptoe {

void ChangeNameHandler::Describe(TypeBuilder<ChangeNameHandler>& type) {
  type.Field("InputText", &ChangeNameHandler::InputText)
      .Field("WarningText", &ChangeNameHandler::WarningText)
      .Field("ChangeNamePannel", &ChangeNameHandler::ChangeNamePannel)
      .Operation("SetNamePannel", &ChangeNameHandler::SetNamePannel)
      .Operation("CloseNamePannel", &ChangeNameHandler::CloseNamePannel);
}

void ChangeNameHandler::SetNamePannel() {
  // A missing InputText is checked as empty text, so no separate null path is needed.
  const PlayerName::Checked checked = PlayerName::Check(InputText ? InputText->text : std::string());
  if (checked.verdict != PlayerName::Verdict::Accepted) {
    if (WarningText) {
      WarningText->SetText(std::string(PlayerName::WarningFor(checked.verdict)));
      WarningText->gameObject()->SetActive(true);
    }
    return;
  }
  // Clears a warning left by an earlier refused try, which would otherwise still show when the
  // panel is next opened.
  if (WarningText) WarningText->gameObject()->SetActive(false);
  // The field keeps what was kept (without the blanks), so a later edit starts from it.
  if (InputField* field = InputText ? InputText->gameObject()->GetComponentInParent<InputField>() : nullptr)
    field->SetText(checked.name);
  // Passes on the checked name, not the raw text, so the menu and the input field hold the same
  // string.
  if (MainMenuHandler::Instance) MainMenuHandler::Instance->UpdatePlayerName(checked.name);
  CloseNamePannel();
}

void ChangeNameHandler::CloseNamePannel() { MenuPanels::Close(ChangeNamePannel.Get(), 0.25f, Ease::InOutBack); }

}  // namespace tiptoe
