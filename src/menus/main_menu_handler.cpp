/*
 * Runs the home screen: Start sets up music, switches, the diamond count and the name check, and
 * the button operations then open and close panels, change scenes or pass sound settings on. Panel
 * animation and the click sound are left to MenuPanels, sound to the SoundManager and backend
 * calls to MenuServices. The preferences hold the name and the diamonds, and the labels are
 * refreshed from them or along with them. Scene references and the shared managers are tested
 * before use, so a menu with parts left unset keeps working.
 */
#include "menus/main_menu_handler.h"

#include "audio/audio_clips_source.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/storage_keys.h"
#include "menus/menu_panels.h"
#include "menus/menu_services.h"
#include "menus/player_name.h"
#include "platform/application/application.h"
#include "platform/audio/audio_source.h"
#include "platform/frame/time.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/storage/prefs.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace tiptoe {

void MainMenuHandler::Describe(TypeBuilder<MainMenuHandler>& type) {
  using M = MainMenuHandler;
  type.Field("RateUsAndriod", &M::RateUsAndriod)
      .Field("MoreAppAndriod", &M::MoreAppAndriod)
      .Field("PrivacyPolicyLink", &M::PrivacyPolicyLink)
      .Field("LeftCloseButtton", &M::LeftCloseButtton)
      .Field("LeftOpenButtton", &M::LeftOpenButtton)
      .Field("RightCloseButtton", &M::RightCloseButtton)
      .Field("RightOpenButtton", &M::RightOpenButtton)
      .Field("Logo", &M::Logo)
      .Field("PlayButton", &M::PlayButton)
      .Field("SettingBackButton", &M::SettingBackButton)
      .Field("InfoPannel", &M::InfoPannel)
      .Field("ChangeNamePannel", &M::ChangeNamePannel)
      .Field("LeaderBoardPannel", &M::LeaderBoardPannel)
      .Field("SettingPanel", &M::SettingPanel)
      .Field("LeftPanel", &M::LeftPanel)
      .Field("RightPanel", &M::RightPanel)
      .Field("MusicButton", &M::MusicButton)
      .Field("EffectsButton", &M::EffectsButton)
      .Field("MusicOn", &M::MusicOn)
      .Field("MusicOff", &M::MusicOff)
      .Field("SoundOn", &M::SoundOn)
      .Field("SoundOff", &M::SoundOff)
      .Field("Gdata", &M::Gdata)
      .Field("LeaderboardButton", &M::LeaderboardButton)
      .Field("MusicSlider", &M::MusicSlider)
      .Field("EffectSlider", &M::EffectSlider)
      .Field("Pmoney", &M::Pmoney)
      .Field("DiamondTxt", &M::DiamondTxt)
      .Field("moneyPlayerprefs", &M::moneyPlayerprefs)
      .Field("exitPanel", &M::exitPanel)
      .Field("getname", &M::getname)
      .Field("setname", &M::setname)
      .Field("userName", &M::userName)
      .Field("musicStatus", &M::musicStatus)
      .Field("effectStatus", &M::effectStatus);
  type.Operation("PlayButtonClick", &M::PlayButtonClick)
      .Operation("SettingsButtonClick", &M::SettingsButtonClick)
      .Operation("OnSettingBackButtonClick", &M::OnSettingBackButtonClick)
      .Operation("InfoButtonClick", &M::InfoButtonClick)
      .Operation("InfoPanelBackButton", &M::InfoPanelBackButton)
      .Operation("LeaderBoardButtonClick", &M::LeaderBoardButtonClick)
      .Operation("LeaderBoardBackButton", &M::LeaderBoardBackButton)
      .Operation("ExitButtonClick", &M::ExitButtonClick)
      .Operation("NoBtn", &M::NoBtn)
      .Operation("yesBtn", &M::yesBtn)
      .Operation("OnLeftButtonPanelOpen", &M::OnLeftButtonPanelOpen)
      .Operation("OnLeftCloseButtonClick", &M::OnLeftCloseButtonClick)
      .Operation("OnRightButtonPanelOpen", &M::OnRightButtonPanelOpen)
      .Operation("OnRightCloseButtonClick", &M::OnRightCloseButtonClick)
      .Operation("MusicEnable", &M::MusicEnable)
      .Operation("EffectsEnable", &M::EffectsEnable)
      .Operation("VolumeMusicChange", &M::VolumeMusicChange)
      .Operation("VolumeEffectChange", &M::VolumeEffectChange)
      .Operation("SoundOnOffButtonClick", &M::SoundOnOffButtonClick)
      .Operation("MusicOnOffButtonClick", &M::MusicOnOffButtonClick)
      .Operation("RateUsButtonClick", &M::RateUsButtonClick)
      .Operation("MoreGamesButtonClick", &M::MoreGamesButtonClick)
      .Operation("PrivacyPolicyButtonClick", &M::PrivacyPolicyButtonClick)
      .Operation("OnLeaderboardReadyToShow", &M::OnLeaderboardReadyToShow)
      .Operation("addDiamonds", &M::addDiamonds)
      .Operation("ChangeNameButtonClick", &M::ChangeNameButtonClick)
      .Operation("nameBackButton", &M::nameBackButton)
      .Operation("GetName", &M::GetName)
      .Operation("UpdatePlayerName", &M::UpdatePlayerName)
      .Operation("BackKeyPressed", &M::BackKeyPressed);
}

namespace {

// Changes the image on the button's own object; a missing button or image leaves everything as it
// was.
void SetSprite(const Ref<Button>& button, const std::string& sprite) {
  if (!button) return;
  if (auto* image = button->gameObject()->GetComponent<Image>()) image->sprite = sprite;
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// A label that is not set reads as an empty string, which callers treat like a label without text.
std::string TextOf(const Ref<Text>& label) { return label ? label->text : std::string(); }

// A side panel's move: hide the pressed button now, slide, then show the other one.
void Slide(const Ref<GameObject>& pressed, const Ref<GameObject>& panel, float x, const Ref<GameObject>& opposite) {
  if (pressed) pressed->SetActive(false);
  // The slide ends after this function has returned, so the callback keeps its own copy of the
  // handle instead of the reference parameter.
  Ref<GameObject> next = opposite;
  MenuPanels::SlideLocalX(panel.Get(), x, 1).OnComplete([next] {
    if (next) next->SetActive(true);
  });
  MenuPanels::PlayClick();
}

}  // namespace

void MainMenuHandler::Awake() {
  // The first menu to wake keeps the slot; a later one does not replace it. LeaderboardPanel
  // reaches the menu through this handle.
  if (!Instance) Instance = this;
}

void MainMenuHandler::Start() {
  // A time scale left at another value by an earlier scene would otherwise carry over into the
  // menu.
  Time::SetTimeScale(1);
  // Both pulses swing between the normal and the reduced scale for as long as the menu lives, the
  // Play button faster than the logo.
  if (PlayButton) Tweens::Scale(*PlayButton, 0.95f, 0.75f).SetLoops(-1, LoopType::Yoyo);
  if (Logo) Tweens::Scale(*Logo, 0.9f, 4).SetLoops(-1, LoopType::Yoyo);
  // Music needs both the clip list and the sound manager; without either the menu starts silent.
  if (AudioClipsSource* clips = AudioClipsSource::Instance.Get())
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackgroundMusic(clips->MainMenuClip);
  // With no stored name this opens the name panel straight away.
  CheckPlayerName();
  MenuServices::ShowMenuBannerAndPreload();
  ShowSwitchStates();
  SetLabel(DiamondTxt, std::to_string(Prefs::GetInt(moneyPlayerprefs, 0)));
}

// The switches start from what the player hears, so the first press always changes it.
void MainMenuHandler::ShowSwitchStates() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  // The sound manager's state replaces the defaults of the two flags, because MusicEnable and
  // EffectsEnable flip these flags and send the result back.
  musicStatus = sound->MusicEnabled();
  effectStatus = sound->EffectsEnabled();
  SetSprite(MusicButton, musicStatus ? MusicOff : MusicOn);
  SetSprite(EffectsButton, effectStatus ? SoundOff : SoundOn);
  // The slider takes the volume already in use, so filling it in must not count as a change made
  // by the player.
  if (MusicSlider && sound->_BGAudioSource) MusicSlider->SetValueWithoutNotify(sound->_BGAudioSource->volume);
  if (EffectSlider && sound->_FGAudioSource) EffectSlider->SetValueWithoutNotify(sound->_FGAudioSource->volume);
}

void MainMenuHandler::PlayButtonClick() {
  if (GameManager::Instance) GameManager::Instance->ChangeScene(SceneNames::LevelSelection);
  MenuPanels::PlayClick();
}

void MainMenuHandler::SettingsButtonClick() {
  // The callback holds a copy of the handle and not the menu itself, and tests it again when the
  // opening has finished.
  Ref<GameObject> back = SettingBackButton;
  MenuPanels::Open(SettingPanel.Get(), 0.5f, Ease::OutQuad, [back] {
    if (back) back->SetActive(true);
  });
  MenuPanels::PlayClick();
}

void MainMenuHandler::OnSettingBackButtonClick() {
  Ref<GameObject> back = SettingBackButton;
  // The back button is switched off in the completion callback, so that it is hidden again before
  // the next opening.
  MenuPanels::Close(SettingPanel.Get(), 0.5f, Ease::InBounce, [back] {
    if (back) back->SetActive(false);
  });
  MenuPanels::PlayClick();
}

void MainMenuHandler::InfoButtonClick() {
  MenuPanels::Open(InfoPannel.Get(), 0.25f, Ease::OutQuad);
  MenuPanels::PlayClick();
}

void MainMenuHandler::InfoPanelBackButton() {
  MenuPanels::Close(InfoPannel.Get(), 0.25f, Ease::InBack);
  MenuPanels::PlayClick();
}

void MainMenuHandler::LeaderBoardButtonClick() {
  MenuPanels::Open(LeaderBoardPannel.Get(), 0.5f, Ease::OutBounce);
  MenuPanels::PlayClick();
}

void MainMenuHandler::LeaderBoardBackButton() {
  MenuPanels::Close(LeaderBoardPannel.Get(), 0.5f, Ease::InBounce);
  MenuPanels::PlayClick();
}

void MainMenuHandler::ExitButtonClick() {
  MenuPanels::Open(exitPanel.Get(), 0.5f, Ease::OutBounce);
  MenuPanels::PlayClick();
}

void MainMenuHandler::NoBtn() {
  MenuPanels::Close(exitPanel.Get(), 0.5f, Ease::InBounce);
  MenuPanels::PlayClick();
}

// Quits at once, without a click sound or a closing animation.
void MainMenuHandler::yesBtn() { Application::Quit(); }

// The numbers are local x positions. The left panel moves 140 units between -790 closed and -650
// open, the right one 127 units between 742 closed and 615 open. Each call names the pressed
// button first and the one to show afterwards last.
void MainMenuHandler::OnLeftButtonPanelOpen() { Slide(LeftOpenButtton, LeftPanel, -650, LeftCloseButtton); }
void MainMenuHandler::OnLeftCloseButtonClick() { Slide(LeftCloseButtton, LeftPanel, -790, LeftOpenButtton); }
void MainMenuHandler::OnRightButtonPanelOpen() { Slide(RightOpenButtton, RightPanel, 615, RightCloseButtton); }
void MainMenuHandler::OnRightCloseButtonClick() { Slide(RightCloseButtton, RightPanel, 742, RightOpenButtton); }

void MainMenuHandler::MusicEnable() {
  // The old state picks the sprite: if music was on, the flag becomes false, the button shows
  // MusicOn and the manager is told to turn music off.
  const bool was = musicStatus;
  musicStatus = !musicStatus;
  SetSprite(MusicButton, was ? MusicOn : MusicOff);
  if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicEnabled(musicStatus);
}

void MainMenuHandler::EffectsEnable() {
  // Works like MusicEnable, with the effects flag and the sound sprites.
  const bool was = effectStatus;
  effectStatus = !effectStatus;
  SetSprite(EffectsButton, was ? SoundOn : SoundOff);
  if (SoundManager* sound = SoundManager::Instance()) sound->SetEffectsEnabled(effectStatus);
}

void MainMenuHandler::VolumeMusicChange() {
  // The slider's value is passed on as it is, so its range in the scene has to match what the
  // sound manager takes as a volume.
  if (SoundManager* sound = SoundManager::Instance(); sound && MusicSlider) sound->SetMusicVolume(MusicSlider->value);
}

void MainMenuHandler::VolumeEffectChange() {
  if (SoundManager* sound = SoundManager::Instance(); sound && EffectSlider) sound->SetEffectsVolume(EffectSlider->value);
}

void MainMenuHandler::RateUsButtonClick() {
  Application::OpenURL(RateUsAndriod);
  MenuPanels::PlayClick();
}

void MainMenuHandler::MoreGamesButtonClick() { Application::OpenURL(MoreAppAndriod); }

void MainMenuHandler::PrivacyPolicyButtonClick() { Application::OpenURL(PrivacyPolicyLink); }

// LeaderboardPanel calls this once, when the board is first Ready and the menu exists; without a
// reachable backend it enables the button itself and this is not called.
void MainMenuHandler::OnLeaderboardReadyToShow() {
  if (LeaderboardButton) LeaderboardButton->SetEnabled(true);
  MenuPanels::PlayClick();
}

void MainMenuHandler::addDiamonds(int value) {
  // The sum starts from the stored value and not from Pmoney, which is 0 until the first call
  // here. With 40 stored, adding 15 stores and shows 55; a negative value takes diamonds away.
  Pmoney = Prefs::GetInt(moneyPlayerprefs, 0) + value;
  Prefs::SetInt(moneyPlayerprefs, Pmoney);
  SetLabel(DiamondTxt, std::to_string(Pmoney));
}

// A panel that is active itself but sits under an inactive parent does not count as open.
bool MainMenuHandler::IsOpen(const Ref<GameObject>& panel) const { return panel && panel->activeInHierarchy(); }

void MainMenuHandler::BackKeyPressed() {
  // One press closes one panel, and the order of the tests decides which when several are open. On
  // the exit question the key means no, so pressing it twice does not quit the game.
  if (IsOpen(ChangeNamePannel)) nameBackButton();
  else if (IsOpen(SettingPanel)) OnSettingBackButtonClick();
  else if (IsOpen(InfoPannel)) InfoPanelBackButton();
  else if (IsOpen(LeaderBoardPannel)) LeaderBoardBackButton();
  else if (IsOpen(exitPanel)) NoBtn();
  else ExitButtonClick();
}

// ---- the player's name ----

void MainMenuHandler::CheckPlayerName() {
  SetLabel(getname, Prefs::GetString(StorageKeys::PlayerName));
  // The test reads the label back, so a getname that is not set also counts as having no name and
  // opens the panel.
  if (TextOf(getname).empty()) ChangeNameButtonClick();
}

void MainMenuHandler::ChangeNameButtonClick() {
  MenuPanels::Open(ChangeNamePannel.Get(), 0.25f, Ease::OutBounce);
  MenuPanels::PlayClick();
}

// Closes the panel without storing anything, so text typed but not confirmed never reaches the
// preferences from here.
void MainMenuHandler::nameBackButton() {
  MenuPanels::PlayClick();
  MenuPanels::Close(ChangeNamePannel.Get(), 0.5f, Ease::InBounce);
}

void MainMenuHandler::GetName() {
  const PlayerName::Checked checked = PlayerName::Check(TextOf(setname));
  userName = checked.name;
  SetLabel(getname, userName);
  Time::SetTimeScale(1);
  Debug::Log("STRING IS...." + TextOf(getname));
  // An empty or refused name returns before KeepName, so neither the preferences nor the backend
  // receive it and the panel stays open for another try.
  if (checked.verdict == PlayerName::Verdict::Empty) {
    Debug::Log("Empty String");
    return;
  }
  if (checked.verdict != PlayerName::Verdict::Accepted) {
    Debug::Log("Name refused: " + std::string(PlayerName::WarningFor(checked.verdict)));
    return;
  }
  Debug::Log("not Empty");
  // The name is kept first, so the preferences and the record already hold it when the two backend
  // calls run.
  KeepName(userName);
  MenuServices::SendGameData();
  MenuServices::UpdatePlayerDisplayName();
  MenuPanels::Close(ChangeNamePannel.Get(), 0.5f, Ease::InBounce);
  MenuPanels::PlayClick();
}

// Unlike GetName, this makes no check and closes no panel: the caller must pass a name that has
// already been accepted and deal with its own panel.
void MainMenuHandler::UpdatePlayerName(std::string playerName) {
  SetLabel(setname, playerName);
  KeepName(playerName);
  MenuServices::UpdatePlayerDisplayName();
}

void MainMenuHandler::KeepName(const std::string& name) {
  Prefs::SetString(StorageKeys::PlayerName, name);
  // The flag records that a name has been set, and Gdata gets the same pair below so that the two
  // agree.
  Prefs::SetInt(StorageKeys::SetPlayerName, 1);
  SetLabel(getname, name);
  if (Gdata) {
    Gdata->PlayerName = name;
    Gdata->SetPlayerName = true;
  }
  // Saving comes last, so one call covers both the name and the flag.
  Prefs::Save();
}

}  // namespace tiptoe
