/*
 * Reads a cell as text or number, treating a column past the row's end like a null cell.
 */
#include "server/sql_connection.h"

#include <charconv>

namespace tiptoe::server {

std::string Text(const SqlRow& row, std::size_t column) {
  return column < row.size() && row[column] ? *row[column] : std::string();
}

std::int64_t Number(const SqlRow& row, std::size_t column) {
  std::int64_t value = 0;
  if (column < row.size() && row[column]) {
    const std::string& text = *row[column];
    // "12abc" gives 12; text without a leading number leaves 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
  }
  return value;
}

}  // namespace tiptoe::server
