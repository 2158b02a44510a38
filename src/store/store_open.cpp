// Which back end a store's URL names, in a build that may lack either.
#include <memory>
#include <string>

#include "store/store.h"

namespace zorvik {
namespace store {

namespace {

// Looks for the scheme at position 0 only, so the same text further inside a file name does not
// count. The match is case-sensitive, and an empty URL is no server.
bool NamesServer(const std::string& url) {
  return url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0;
}

}  // namespace

std::string Store::Unavailable(const std::string& url) {
  if (NamesServer(url)) {
#ifdef ZORVIK_STORE_POSTGRESQL
    return "";
#else
    return "this zorvik was built without PostgreSQL's libpq, so it cannot store runs on a server";
#endif
  }
#ifdef ZORVIK_STORE_SQLITE
  return "";
#else
  return "this zorvik was built without SQLite, so it cannot store runs in a file";
#endif
}

std::unique_ptr<Database> OpenDatabase(const std::string& url) {
  // Asked before the URL is checked for emptiness: in a build without SQLite an empty URL gets the
  // message about the missing back end, not the one about a missing name.
  const std::string unavailable = Store::Unavailable(url);
  if (!unavailable.empty()) {
    throw StoreError(unavailable);
  }
  if (url.empty()) {
    throw StoreError("the store needs a file name or a postgresql:// URL");
  }
#ifdef ZORVIK_STORE_POSTGRESQL
  // Both schemes go to PostgreSQL; whatever else is left is taken as a file name.
  if (NamesServer(url)) {
    return OpenPostgres(url);
  }
#endif
#ifdef ZORVIK_STORE_SQLITE
  return OpenSqlite(url);
#else
  throw StoreError(unavailable);
#endif
}

Store Store::Open(const std::string& url) { return Store(OpenDatabase(url)); }

}  // namespace store
}  // namespace zorvik
