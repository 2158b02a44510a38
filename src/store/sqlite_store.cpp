// The store's database in one SQLite file, over SQLite's C API.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "store/database.h"
#include "store/number_text.h"

namespace zorvik {
namespace store {

namespace {

// How long a writer waits for another one's transaction before it gives up.
constexpr int kBusyMilliseconds = 60000;

// Owns one connection for its whole life, so copying is deleted: two objects would close the same
// handle.
class SqliteDatabase : public Database {
 public:
  explicit SqliteDatabase(const std::string& path) : path_(path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      // A failed open can still leave a handle, which holds the message, so the text is copied
      // before the handle is closed. The destructor does not run after a throw from here, hence
      // the close by hand.
      const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw StoreError("cannot open the store " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    // SQLite has foreign keys off by default on a new connection; without this the schema's ON
    // DELETE CASCADE would do nothing and a pruned run would leave its entries behind.
    Query("PRAGMA foreign_keys = ON");
  }
  ~SqliteDatabase() override { sqlite3_close(db_); }
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  using Database::Query;

  // Runs one statement per call: SQLite compiles the first one in the text and ignores what
  // follows it.
  Rows Query(const std::string& sql, const std::vector<Parameter>& parameters) override {
    sqlite3_stmt* statement = nullptr;
    // SQLite numbers parameters ?1, ?2, ...; the store writes $1, $2, ...
    const std::string text = Numbered(sql);
    if (sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &statement, nullptr) !=
        SQLITE_OK) {
      Fail(sql);
    }
    // Finalises the statement on each way out, also when Fail throws; Fail has read the
    // connection's message by then.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const int index = static_cast<int>(i + 1);
      if (Bind(statement, index, parameters[i]) != SQLITE_OK) {
        Fail(sql);
      }
    }
    Rows rows;
    for (;;) {
      const int status = sqlite3_step(statement);
      if (status == SQLITE_DONE) {
        return rows;
      }
      if (status != SQLITE_ROW) {
        Fail(sql);
      }
      Row& row = rows.emplace_back();
      const int columns = sqlite3_column_count(statement);
      for (int column = 0; column < columns; ++column) {
        row.push_back(ColumnText(statement, column));
      }
    }
  }

  // Takes the write lock at the start, so the wait for another writer falls here and not at the
  // first INSERT.
  void BeginWrite() override { Query("BEGIN IMMEDIATE"); }
  void BeginMigration() override { Query("BEGIN IMMEDIATE"); }
  [[nodiscard]] std::string KeyType() const override { return "INTEGER PRIMARY KEY"; }

 private:
  static int Bind(sqlite3_stmt* statement, int index, const Parameter& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter)) {
      return sqlite3_bind_text(statement, index, text->c_str(), static_cast<int>(text->size()),
                               SQLITE_TRANSIENT);
    }
    if (const auto* number = std::get_if<std::int64_t>(&parameter)) {
      return sqlite3_bind_int64(statement, index, *number);
    }
    if (const auto* number = std::get_if<double>(&parameter)) {
      return sqlite3_bind_double(statement, index, *number);
    }
    return sqlite3_bind_null(statement, index);
  }

  // Changes every dollar sign, even one inside a quoted literal, so such text has to travel as a
  // parameter: "id = $12" becomes "id = ?12".
  static std::string Numbered(const std::string& sql) {
    std::string text = sql;
    for (char& c : text) {
      if (c == '$') {
        c = '?';
      }
    }
    return text;
  }

  // A REAL as its shortest exact text: SQLite's own text keeps 15 digits.
  static Value ColumnText(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
      case SQLITE_NULL:
        return std::nullopt;
      case SQLITE_FLOAT:
        return ExactText(sqlite3_column_double(statement, column));
      default: {
        // Must come before the byte count: this call may convert the value, and the count is then
        // that of the converted text. The integer 42 gives "42" and 2.
        const auto* text = sqlite3_column_text(statement, column);
        // SQLite hands text over as unsigned char.
        return std::string(reinterpret_cast<const char*>(text),  // NOLINT(*-reinterpret-cast)
                           static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
      }
    }
  }

  [[noreturn]] void Fail(const std::string& sql) const {
    // Keeps the message short: "INSERT INTO sample (entry_id, ..." is cut before the parenthesis.
    std::string statement = sql.substr(0, sql.find_first_of("(\n"));
    throw StoreError("the store " + path_ + ": " + sqlite3_errmsg(db_) + " (in " + statement + ")");
  }

  std::string path_;
  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(const std::string& path) {
  return std::make_unique<SqliteDatabase>(path);
}

}  // namespace store
}  // namespace zorvik
