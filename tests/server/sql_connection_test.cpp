// Both connections run the same SQL with bound parameters, one statement or a batch,
// and stay usable after a batch that failed half-way.
#include <gtest/gtest.h>

#include "server/storage/score_store.h"
#include "tests/server/server_fixture.h"

namespace rwtest {
namespace {

using rwserver::SqlParams;

class SqlConnection : public ::testing::TestWithParam<Backend> {
protected:
    // The store can only be made here, once the backend parameter is known, which is why it is an
    // optional.
    void SetUp() override {
        store_.emplace(GetParam());
        db_ = rwserver::OpenConnection(store_->url());
        db_->Exec("CREATE TABLE t (k TEXT PRIMARY KEY, n BIGINT NOT NULL)", {});
    }
    std::string Count() { return db_->Exec("SELECT count(*) FROM t", {})[0][0]; }

    // Declared before db_ so that it is destroyed after it: the connection closes before its
    // database or file is removed.
    std::optional<TestStore> store_;
    std::unique_ptr<rwserver::SqlConnection> db_;
};

// Parameters are passed as strings, so the casts state the column types for both backends.
// RETURNING gives each insert a row to check.
constexpr const char* kInsert = "INSERT INTO t (k, n) VALUES (CAST($1 AS TEXT), CAST($2 AS BIGINT)) RETURNING n";

TEST_P(SqlConnection, ParametersAreValuesNeverSql) {
    const std::string hostile = "x'); DROP TABLE t; --";
    db_->Exec(kInsert, {hostile, "1"});
    const auto rows = db_->Exec("SELECT k FROM t WHERE k = CAST($1 AS TEXT)", {hostile});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], hostile);
}

TEST_P(SqlConnection, ABatchGivesEachStatementsRowsInOrder) {
    std::vector<SqlParams> batch;
    // Multiplying by 7 makes the values differ from their positions: entry 3 must return "21", so
    // shifted or swapped results show.
    for (int i = 0; i < 600; ++i) batch.push_back({"k" + std::to_string(i), std::to_string(i * 7)});
    db_->Begin(false);
    const auto results = db_->ExecEach(kInsert, batch);
    db_->Commit();
    ASSERT_EQ(results.size(), batch.size());
    for (std::size_t i = 0; i < results.size(); ++i) ASSERT_EQ(results[i].at(0).at(0), std::to_string(i * 7));
    EXPECT_EQ(Count(), "600");
}

TEST_P(SqlConnection, AFailedBatchRollsBackAndTheConnectionGoesOn) {
    std::vector<SqlParams> batch = {{"a", "1"}, {"a", "2"}, {"c", "3"}};  // the second breaks the key
    // The duplicate is the second of 303 rows, so 301 statements follow the one that fails.
    for (int i = 0; i < 300; ++i) batch.push_back({"d" + std::to_string(i), "4"});
    db_->Begin(false);
    EXPECT_THROW(db_->ExecEach(kInsert, batch), rwserver::StoreError);
    db_->Rollback();
    // Zero shows that the first row, valid and inserted before the duplicate, was undone as well.
    EXPECT_EQ(Count(), "0");
    db_->Begin(false);
    db_->ExecEach(kInsert, {{"e", "5"}});
    db_->Commit();
    EXPECT_EQ(Count(), "1");
}

INSTANTIATE_TEST_SUITE_P(Stores, SqlConnection, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace rwtest
