#pragma once
// The home screen: the pulsing title and Play button, the menu music, the name check, the
// banner and ad preloads, and every button of the menu (settings with the music and effects
// switches and volumes, two sliding side panels, information, leaderboard, exit confirmation,
// the outside links). Each panel is an object whose first child is its window: opening activates
// the panel and scales the window up, closing scales it down and deactivates the panel after.

#include <string>

#include "core/game_data.h"
#include "platform/objects/component.h"
#include "platform/objects/handle.h"

namespace tiptoe {

class Button;
class GameObject;
class Slider;
class Text;

class MainMenuHandler : public Component {
 public:
  static constexpr const char* kTypeName = "MainMenuHandler";
  static void Describe(TypeBuilder<MainMenuHandler>& type);

  static inline Ref<MainMenuHandler> Instance;

  std::string RateUsAndriod;
  std::string MoreAppAndriod;
  std::string PrivacyPolicyLink;
  Ref<GameObject> LeftCloseButtton, LeftOpenButtton;
  Ref<GameObject> RightCloseButtton, RightOpenButtton;
  Ref<GameObject> Logo;
  Ref<GameObject> PlayButton;
  Ref<GameObject> SettingBackButton;  // shown only while the settings panel is fully open
  Ref<GameObject> InfoPannel;
  Ref<GameObject> ChangeNamePannel;
  Ref<GameObject> LeaderBoardPannel;
  Ref<GameObject> SettingPanel;
  Ref<GameObject> LeftPanel, RightPanel;
  Ref<Button> MusicButton, EffectsButton;  // the image on each button's object shows a sprite below
  std::string MusicOn, MusicOff;           // sprite names
  std::string SoundOn, SoundOff;
  GameData* Gdata = nullptr;
  Ref<Button> LeaderboardButton;
  Ref<Slider> MusicSlider, EffectSlider;
  int Pmoney = 0;
  Ref<Text> DiamondTxt;
  std::string moneyPlayerprefs = "diamond";
  Ref<GameObject> exitPanel;
  Ref<Text> getname;  // the name label of the menu
  Ref<Text> setname;  // the typed name in the name panel
  std::string userName;
  bool musicStatus = true;
  bool effectStatus = true;

  void PlayButtonClick();

  void SettingsButtonClick();
  void OnSettingBackButtonClick();
  void InfoButtonClick();
  void InfoPanelBackButton();
  void LeaderBoardButtonClick();
  void LeaderBoardBackButton();
  void ExitButtonClick();
  void NoBtn();
  void yesBtn();

  void OnLeftButtonPanelOpen();
  void OnLeftCloseButtonClick();
  void OnRightButtonPanelOpen();
  void OnRightCloseButtonClick();

  // The switches show the sprite of the state they turned away from: after a press that turns
  // music on the button shows MusicOff (the sprites say what the next press does).
  void MusicEnable();
  void EffectsEnable();
  void VolumeMusicChange();
  void VolumeEffectChange();
  void SoundOnOffButtonClick() {}
  void MusicOnOffButtonClick() {}

  void RateUsButtonClick();
  void MoreGamesButtonClick();
  void PrivacyPolicyButtonClick();

  void OnLeaderboardReadyToShow();
  // Adds `value` to the diamonds stored under moneyPlayerprefs ("diamond" by default) and stores
  // the sum there: reading one key and writing another would lose the total whenever they differ.
  void addDiamonds(int value);

  // The name panel and the name check.
  void ChangeNameButtonClick();
  void nameBackButton();
  // The menu's own confirm: takes the typed name from setname.
  void GetName();
  // The name panel's confirm (ChangeNameHandler) hands the checked name here.
  void UpdatePlayerName(std::string playerName);

  // Escape on the menu: closes the panel in front, else asks whether to quit.
  void BackKeyPressed();

  void Awake() override;
  void Start() override;

 private:
  void ShowSwitchStates();
  void CheckPlayerName();
  // Stores a confirmed name, shows it and tells the record and the backend.
  void KeepName(const std::string& name);
  bool IsOpen(const Ref<GameObject>& panel) const;
};

}  // namespace tiptoe
