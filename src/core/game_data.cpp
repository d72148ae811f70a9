#include "core/game_data.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

std::filesystem::path& ContentDirectory() {
  static std::filesystem::path dir = TIPTOE_CONTENT_DIR;
  return dir;
}

}  // namespace

void GameData::DescribeRecord(RecordBuilder<GameData>& record) {
  record.Field("LevelCompleted", &GameData::LevelCompleted)
      .Field("TotalScores", &GameData::TotalScores)
      .Field("Coins", &GameData::Coins)
      .Field("Cash", &GameData::Cash)
      .Field("PlayerName", &GameData::PlayerName)
      .Field("SetPlayerName", &GameData::SetPlayerName);
}

void GameDataAssets::SetContentDirectory(std::filesystem::path contentDir) { ContentDirectory() = std::move(contentDir); }

GameData* GameDataAssets::Find(std::string_view name) {
  GameDataAssets& assets = Engine::Current().System<GameDataAssets>();
  if (auto it = assets.records_.find(name); it != assets.records_.end()) return it->second.get();
  return assets.Load(name);
}

GameData* GameDataAssets::Load(std::string_view name) {
  const std::filesystem::path file = ContentDirectory() / "data" / (std::string(name) + ".json");
  std::ifstream in(file);
  if (!in) {
    Debug::LogError("Data asset '" + std::string(name) + "' couldn't be read from " + file.string());
    return nullptr;
  }
  auto record = std::make_unique<GameData>();
  try {
    const nlohmann::json json = nlohmann::json::parse(in);
    // The asset sets what it names; the rest keeps the record's start values.
    for (const FieldInfo& field : *FieldTraits<GameData>::Type().recordFields) {
      auto value = json.find(field.name);
      if (value == json.end()) continue;
      void* at = field.address(record.get());
      switch (field.type->kind) {
        case FieldKind::Int: *static_cast<int*>(at) = value->get<int>(); break;
        case FieldKind::Bool: *static_cast<bool*>(at) = value->get<bool>(); break;
        case FieldKind::String: *static_cast<std::string*>(at) = value->get<std::string>(); break;
        default: break;
      }
    }
  } catch (const nlohmann::json::exception& e) {
    Debug::LogError("Data asset " + file.string() + " is malformed: " + e.what());
    return nullptr;
  }
  GameData* loaded = record.get();
  records_.emplace(std::string(name), std::move(record));
  return loaded;
}

const FieldType& FieldTraits<GameData*>::Type() {
  static const FieldType type = [] {
    FieldType t;
    t.kind = FieldKind::Asset;
    t.typeName = "GameData";
    t.assetKind = "GameData";
    t.setAsset = [](void* field, std::string_view name) {
      GameData* record = GameDataAssets::Find(name);
      if (record) *static_cast<GameData**>(field) = record;
      return record != nullptr;
    };
    return t;
  }();
  return type;
}

}  // namespace tiptoe
