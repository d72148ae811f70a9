#pragma once
// The progress record: one object for the whole run that the components of every scene refer to.
// It is a data asset (content/data/<name>.json, normally "GameData"), loaded on its first
// reference and kept by the engine until the run ends, so every reference shares one record.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/frame/engine_system.h"
#include "platform/objects/field_type.h"

namespace tiptoe {

struct GameData {
  static constexpr const char* kRecordName = "GameData";
  static void DescribeRecord(RecordBuilder<GameData>& record);

  int LevelCompleted = 0;  // highest level completed; never lowered
  int TotalScores = 0;
  int Coins = 0;
  int Cash = 0;
  std::string PlayerName;
  bool SetPlayerName = false;  // true once the player has chosen a name
};

// The run's data assets by name.
class GameDataAssets : public EngineSystem {
 public:
  // The record of that name, loaded on first use from the data folder of the engine's content
  // (the built-in content when the engine names none); nullptr (with an error line) when its file
  // is missing or malformed.
  static GameData* Find(std::string_view name);

 private:
  GameData* Load(std::string_view name);
  std::map<std::string, std::unique_ptr<GameData>, std::less<>> records_;
};

template <>
struct FieldTraits<GameData*> {
  static const FieldType& Type();
};

}  // namespace tiptoe
