// The store's database on a PostgreSQL server, over libpq.
#include <libpq-fe.h>

#include <cmath>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "store/database.h"
#include "store/number_text.h"

namespace zorvik {
namespace store {

namespace {

// Any number, the same in every writer: the lock that lets one of them change
// the schema at a time.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7468016455)";

// Holds one libpq connection from construction to destruction. Every statement, the transaction
// openers included, goes through the two-argument Query, which sends parameters as text and turns
// any failure into a StoreError.
class PostgresDatabase : public Database {
 public:
  explicit PostgresDatabase(const std::string& url) : connection_(PQconnectdb(url.c_str())) {
    if (connection_ == nullptr || PQstatus(connection_) != CONNECTION_OK) {
      // The message is copied before PQfinish, since its text belongs to the connection. The
      // destructor does not run for a constructor that throws, so the connection is ended here.
      const std::string why = connection_ != nullptr ? Message() : "out of memory";
      PQfinish(connection_);
      connection_ = nullptr;
      throw StoreError("cannot connect to the store " + Shown(url) + ": " + why);
    }
    // Set before the first Query, whose error message names it.
    where_ = Shown(url);
    // Notices of tables that already exist are no news.
    Query("SET client_min_messages = warning");
  }
  ~PostgresDatabase() override { PQfinish(connection_); }
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;

  using Database::Query;

  Rows Query(const std::string& sql, const std::vector<Parameter>& parameters) override {
    // Sized once and never grown: `values` points into these strings, and a reallocation could
    // leave the pointers dangling.
    std::vector<std::string> texts(parameters.size());
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      // Text gives "" for NULL as well as for empty text, so only the null pointer tells the
      // server which one is meant.
      const bool null = std::holds_alternative<std::monostate>(parameters[i]);
      texts[i] = Text(parameters[i]);
      values.push_back(null ? nullptr : texts[i].c_str());
    }
    // With no types given, the server infers each parameter's type from the statement; the final 0
    // asks for results as text. The deleter clears the result on the throwing path too.
    const std::unique_ptr<PGresult, void (*)(PGresult*)> result(
        PQexecParams(connection_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                     values.data(), nullptr, nullptr, 0),
        PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      // Names the statement up to its first parenthesis or newline: the migration lock shows as
      // "SELECT pg_advisory_xact_lock".
      const std::string statement = sql.substr(0, sql.find_first_of("(\n"));
      throw StoreError("the store " + where_ + ": " + Message() + " (in " + statement + ")");
    }
    // A command that returns no rows has zero tuples, and so gives empty Rows.
    Rows rows(static_cast<std::size_t>(PQntuples(result.get())));
    const int columns = PQnfields(result.get());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int row = static_cast<int>(i);
      for (int column = 0; column < columns; ++column) {
        // PQgetvalue gives an empty string for NULL too, so NULL has to be asked for separately.
        if (PQgetisnull(result.get(), row, column) != 0) {
          rows[i].emplace_back();
        } else {
          rows[i].emplace_back(PQgetvalue(result.get(), row, column));
        }
      }
    }
    return rows;
  }

  void BeginWrite() override { Query("BEGIN"); }
  // The lock lasts until its transaction ends, so BEGIN comes first; without it the lock would be
  // released as soon as its own SELECT finished.
  void BeginMigration() override {
    Query("BEGIN");
    Query(kMigrationLock);
  }
  [[nodiscard]] std::string KeyType() const override { return "BIGSERIAL PRIMARY KEY"; }

 private:
  // The server reads the shortest exact text of a double back as it.
  static std::string Text(const Parameter& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter)) {
      return *text;
    }
    if (const auto* number = std::get_if<std::int64_t>(&parameter)) {
      return std::to_string(*number);
    }
    if (const auto* number = std::get_if<double>(&parameter)) {
      if (std::isnan(*number)) {
        return "NaN";
      }
      if (std::isinf(*number)) {
        return *number > 0 ? "Infinity" : "-Infinity";
      }
      return ExactText(*number);
    }
    return "";
  }

  // The URL without its password.
  static std::string Shown(const std::string& url) {
    const std::size_t at = url.find('@');
    const std::size_t scheme = url.find("://");
    if (at == std::string::npos || scheme == std::string::npos) {
      return url;
    }
    const std::size_t colon = url.find(':', scheme + 3);
    return colon < at ? url.substr(0, colon) + url.substr(at) : url;
  }

  // libpq's message, on one line.
  [[nodiscard]] std::string Message() const {
    std::string message = PQerrorMessage(connection_);
    // Trailing newlines go first, or the loop below would leave them as spaces at the end.
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
      message.pop_back();
    }
    for (char& c : message) {
      if (c == '\n') {
        c = ' ';
      }
    }
    return message.empty() ? "the server did not say why" : message;
  }

  PGconn* connection_;
  std::string where_;
};

}  // namespace

std::unique_ptr<Database> OpenPostgres(const std::string& url) {
  return std::make_unique<PostgresDatabase>(url);
}

}  // namespace store
}  // namespace zorvik
