/*
 * Loads named progress records from JSON files and hands out pointers to one shared copy of each.
 * A component field of type GameData* is filled through its field type, which calls Find; Find
 * returns the cached record or has Load read the file. The cache belongs to an engine system, so
 * sharing reaches as far as one engine.
 */
#include "core/game_data.h"

#include <fstream>
#include <sstream>

#include "platform/frame/engine.h"
#include "platform/json/json_record.h"
#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

std::filesystem::path ContentDirectory() {
  const std::filesystem::path& dir = Engine::Current().contentDirectory();
  return dir.empty() ? std::filesystem::path(TIPTOE_CONTENT_DIR) : dir;
}

}  // namespace

void GameData::DescribeRecord(RecordBuilder<GameData>& record) {
  // Counters never go below 0; a million levels, scores or coins is beyond any honest record.
  constexpr double kMostCounted = 1e6, kMostScore = 2e9;
  record.Field("LevelCompleted", &GameData::LevelCompleted)
      .Range(0, kMostCounted)
      .Field("TotalScores", &GameData::TotalScores)
      .Range(0, kMostScore)
      .Field("Coins", &GameData::Coins)
      .Range(0, kMostScore)
      .Field("Cash", &GameData::Cash)
      .Range(0, kMostScore)
      .Field("PlayerName", &GameData::PlayerName)
      .Field("SetPlayerName", &GameData::SetPlayerName);
}


GameData* GameDataAssets::Find(std::string_view name) {
  Engine& engine = Engine::Current();
  GameDataAssets* found = engine.Find<GameDataAssets>();
  // The system is added on first use, so nothing has to set it up before the first lookup.
  GameDataAssets& assets = found ? *found : engine.Add<GameDataAssets>();
  if (auto it = assets.records_.find(name); it != assets.records_.end()) return it->second.get();
  return assets.Load(name);
}

// A failed load caches nothing, so the next Find for that name tries the file again and logs
// again.
GameData* GameDataAssets::Load(std::string_view name) {
  const std::filesystem::path file = ContentDirectory() / "data" / (std::string(name) + ".json");
  std::ifstream in(file);
  if (!in) {
    Debug::LogError("Data asset '" + std::string(name) + "' couldn't be read from " + file.string());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  Result<Json> parsed = ParseJson(text.str());
  auto record = std::make_unique<GameData>();
  // The asset sets what it names; the rest keeps the record's start values.
  Status read = parsed ? ReadRecord(*parsed, FieldTraits<GameData>::Type(), record.get()) : Status::Fail(parsed.error());
  if (!read) {
    Debug::LogError("Data asset " + file.string() + " is malformed: " + read.error());
    return nullptr;
  }
  // Taken before the move empties `record`. The pointer stays valid as the map grows, because the
  // map owns the record through a unique_ptr.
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
      // A name that cannot be loaded leaves the field as it was, and the setter returns false.
      if (record) *static_cast<GameData**>(field) = record;
      return record != nullptr;
    };
    return t;
  }();
  return type;
}

}  // namespace tiptoe
