// Fuzzes the data assets (content/data/GameData.json) through the reader the asset loader uses.
// Reading must never crash; a record it accepts holds every counter within its range; a record it
// refuses is left exactly as it was.
//
// Input: the asset's text:
//   {"LevelCompleted": 3, "TotalScores": 120, "PlayerName": "Sam", "SetPlayerName": true}

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/game_data.h"
#include "fuzz/fuzz_support.h"
#include "platform/json/json.h"
#include "platform/json/json_record.h"

using namespace tiptoe;

namespace {

bool Same(const GameData& a, const GameData& b) {
  return a.LevelCompleted == b.LevelCompleted && a.TotalScores == b.TotalScores && a.Coins == b.Coins &&
         a.Cash == b.Cash && a.PlayerName == b.PlayerName && a.SetPlayerName == b.SetPlayerName;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  Result<Json> parsed = ParseJson(fuzz::Text(data, size));
  if (!parsed) return 0;
  GameData start;
  start.LevelCompleted = 2;
  start.Coins = 7;
  start.PlayerName = "Sam";
  GameData record = start;
  const Status read = ReadRecord(*parsed, FieldTraits<GameData>::Type(), &record);
  if (!read) {
    if (!Same(record, start)) std::abort();
    return 0;
  }
  if (record.LevelCompleted < 0 || record.LevelCompleted > 1000000) std::abort();
  for (int counter : {record.TotalScores, record.Coins, record.Cash})
    if (counter < 0 || counter > 2000000000) std::abort();
  return 0;
}
