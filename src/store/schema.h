// The store's schema as numbered migrations, and the step that brings a
// database up to the newest.
#ifndef ZORVIK_SRC_STORE_SCHEMA_H
#define ZORVIK_SRC_STORE_SCHEMA_H

#include <string>
#include <vector>

#include "store/database.h"

namespace zorvik {
namespace store {

// Migration N (counted from 1) takes a store from version N - 1 to N. Each is
// a list of statements; @KEY@ stands for the back end's generated key. A new
// version is a new element at the end: the earlier ones never change.
[[nodiscard]] const std::vector<std::vector<std::string>>& Migrations();

[[nodiscard]] int NewestVersion();

// The version the store is at: 0 for an empty one.
[[nodiscard]] int VersionOf(Database& database);

// Applies the migrations after the store's version, up to `target`, in one
// transaction; a store newer than this program knows is an error.
void MigrateTo(Database& database, int target);

// Ends the transaction without its changes, whatever state the connection is in.
void RollBack(Database& database) noexcept;

}  // namespace store
}  // namespace zorvik

#endif  // ZORVIK_SRC_STORE_SCHEMA_H
