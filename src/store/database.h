// The few things the store asks of a SQL database, which each back end gives
// over its own C library: statements with parameters, and transactions.
#ifndef ZORVIK_SRC_STORE_DATABASE_H
#define ZORVIK_SRC_STORE_DATABASE_H

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace zorvik {
namespace store {

// A store that cannot be opened, read or written: the message says which and why.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A statement's parameter: NULL, text, an integer or a double, each bound as
// its own type so that it reads back equal.
using Parameter = std::variant<std::monostate, std::string, std::int64_t, double>;
// What a query gives back: text, NULL as nullopt; a double as the shortest
// text that reads back as it.
using Value = std::optional<std::string>;
using Row = std::vector<Value>;
using Rows = std::vector<Row>;

class Database {
 public:
  Database() = default;
  virtual ~Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  Database(Database&&) = delete;
  Database& operator=(Database&&) = delete;
  // One statement; $1, $2, ... take the parameters in order. Throws StoreError.
  virtual Rows Query(const std::string& sql, const std::vector<Parameter>& parameters) = 0;
  // A transaction that writes, begun so that a second writer waits for it
  // instead of failing halfway.
  virtual void BeginWrite() = 0;
  // A transaction that changes the schema, which one writer at a time may run.
  virtual void BeginMigration() = 0;
  // The column type of a table's generated key, the one word the two
  // dialects of the schema differ in.
  [[nodiscard]] virtual std::string KeyType() const = 0;

  Rows Query(const std::string& sql) { return Query(sql, {}); }
};

// The back ends; each throws StoreError when it cannot open.
[[nodiscard]] std::unique_ptr<Database> OpenSqlite(const std::string& path);
[[nodiscard]] std::unique_ptr<Database> OpenPostgres(const std::string& url);
// The back end that `url` names (a postgresql:// URL or a file), or
// StoreError when this build lacks it.
[[nodiscard]] std::unique_ptr<Database> OpenDatabase(const std::string& url);

}  // namespace store
}  // namespace zorvik

#endif  // ZORVIK_SRC_STORE_DATABASE_H
