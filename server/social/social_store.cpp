/*
 * Keeps the social data in SQL tables. Each method borrows a connection from the pool, runs fixed
 * statements with text parameters and turns the rows into structs, so column order in a statement
 * has to match the code that reads it. Work made of several dependent writes goes through
 * Transaction, which commits all or nothing. Ids, codes and share ids are random; tokens are found
 * by their hash, and pictures are stored as hexadecimal text.
 */
#include "server/social/social_store.h"

#include "server/social/random_text.h"
#include "server/storage/score_store.h"

namespace rwserver {
namespace {

// Returns the id only when the row went in. A conflict gives no row and no error, and
// CreateAccount then finds out which value clashed.
constexpr const char* kCreateAccount =
    "INSERT INTO accounts (id, name_key, name, password_hash)"
    " VALUES (CAST($1 AS TEXT), CAST($2 AS TEXT), CAST($3 AS TEXT), CAST($4 AS TEXT))"
    " ON CONFLICT DO NOTHING RETURNING id";
constexpr const char* kAccountByName = "SELECT id, name, password_hash FROM accounts WHERE name_key = CAST($1 AS TEXT)";
constexpr const char* kAccountById = "SELECT id, name, password_hash FROM accounts WHERE id = CAST($1 AS TEXT)";
constexpr const char* kSetPassword = "UPDATE accounts SET password_hash = CAST($2 AS TEXT) WHERE id = CAST($1 AS TEXT)";

// Every row that names the account, the account last.
constexpr const char* kDeleteRows[] = {
    "DELETE FROM tokens WHERE account = CAST($1 AS TEXT)",
    "DELETE FROM friends WHERE account = CAST($1 AS TEXT) OR friend = CAST($1 AS TEXT)",
    "DELETE FROM invitations WHERE sender = CAST($1 AS TEXT) OR invitee = CAST($1 AS TEXT)",
    "DELETE FROM social_scores WHERE account = CAST($1 AS TEXT)",
    "DELETE FROM pictures WHERE account = CAST($1 AS TEXT)",
    "DELETE FROM shares WHERE account = CAST($1 AS TEXT)",
    "DELETE FROM accounts WHERE id = CAST($1 AS TEXT)",
};

constexpr const char* kIssueToken =
    "INSERT INTO tokens (token_hash, account, scope, expires)"
    " VALUES (CAST($1 AS TEXT), CAST($2 AS TEXT), CAST($3 AS TEXT), CAST($4 AS BIGINT))";
// Does not filter on `expires`, so that FindToken can see an expired row and delete it. The join
// ignores a token whose account no longer exists.
constexpr const char* kFindToken =
    "SELECT t.account, t.scope, t.expires FROM tokens t JOIN accounts a ON a.id = t.account"
    " WHERE t.token_hash = CAST($1 AS TEXT)";
constexpr const char* kSetScope = "UPDATE tokens SET scope = CAST($2 AS TEXT) WHERE token_hash = CAST($1 AS TEXT)";
constexpr const char* kRevokeToken = "DELETE FROM tokens WHERE token_hash = CAST($1 AS TEXT)";
constexpr const char* kRevokeOthers =
    "DELETE FROM tokens WHERE account = CAST($1 AS TEXT) AND token_hash <> CAST($2 AS TEXT)";
// Uses the same bound as FindToken: a token is expired from the very second in `expires`.
constexpr const char* kPurgeExpired = "DELETE FROM tokens WHERE account = CAST($1 AS TEXT) AND expires <= CAST($2 AS BIGINT)";

constexpr const char* kSetScore =
    "INSERT INTO social_scores (account, score) VALUES (CAST($1 AS TEXT), CAST($2 AS BIGINT))"
    " ON CONFLICT (account) DO UPDATE SET score = excluded.score";
constexpr const char* kScore = "SELECT score FROM social_scores WHERE account = CAST($1 AS TEXT)";
// The player's own row and those of the friends, best first. Equal scores are ordered by id, so
// the order and the cut at the limit stay stable between calls.
constexpr const char* kFriendScores =
    "SELECT a.id, a.name, s.score FROM social_scores s JOIN accounts a ON a.id = s.account"
    " WHERE s.account = CAST($1 AS TEXT)"
    " OR s.account IN (SELECT friend FROM friends WHERE account = CAST($1 AS TEXT))"
    " ORDER BY s.score DESC, a.id LIMIT CAST($2 AS BIGINT)";

// Reads no row of its own: it gives one row when the two accounts differ and are not yet friends,
// and none otherwise.
constexpr const char* kInvitable =
    "SELECT 1 WHERE CAST($1 AS TEXT) <> CAST($2 AS TEXT)"
    " AND NOT EXISTS (SELECT 1 FROM friends WHERE account = CAST($1 AS TEXT) AND friend = CAST($2 AS TEXT))";
// Returns a row only for a new invitation; on a conflict the existing one stays, with its code and
// message.
constexpr const char* kInvite =
    "INSERT INTO invitations (code, sender, invitee, message, accepted)"
    " VALUES (CAST($1 AS TEXT), CAST($2 AS TEXT), CAST($3 AS TEXT), CAST($4 AS TEXT), 0)"
    " ON CONFLICT DO NOTHING RETURNING 1";
// Codes are random, so this order is stable but says nothing about age.
constexpr const char* kPending =
    "SELECT i.code, i.sender, a.name, i.message FROM invitations i JOIN accounts a ON a.id = i.sender"
    " WHERE i.invitee = CAST($1 AS TEXT) AND i.accepted = 0 ORDER BY i.code";
// The test for `accepted = 0` sits in the update itself, so one invitation cannot be accepted
// twice even by simultaneous requests. The invitee must match too: a code is of no use to another
// player.
constexpr const char* kAccept =
    "UPDATE invitations SET accepted = 1 WHERE code = CAST($1 AS TEXT) AND invitee = CAST($2 AS TEXT)"
    " AND accepted = 0 RETURNING sender";
// Asked only after kAccept changed nothing, to tell a used invitation from one that does not exist
// for this player.
constexpr const char* kInvitationOf =
    "SELECT accepted FROM invitations WHERE code = CAST($1 AS TEXT) AND invitee = CAST($2 AS TEXT)";
// Stores one direction of a friendship; Accept runs it once each way.
constexpr const char* kBefriend =
    "INSERT INTO friends (account, friend) VALUES (CAST($1 AS TEXT), CAST($2 AS TEXT)) ON CONFLICT DO NOTHING";

constexpr const char* kSetPicture =
    "INSERT INTO pictures (account, jpeg_hex) VALUES (CAST($1 AS TEXT), CAST($2 AS TEXT))"
    " ON CONFLICT (account) DO UPDATE SET jpeg_hex = excluded.jpeg_hex";
constexpr const char* kPicture = "SELECT jpeg_hex FROM pictures WHERE account = CAST($1 AS TEXT)";

constexpr const char* kAddShare =
    "INSERT INTO shares (id, account, title, description, picture, link, score) VALUES (CAST($1 AS TEXT),"
    " CAST($2 AS TEXT), CAST($3 AS TEXT), CAST($4 AS TEXT), CAST($5 AS TEXT), CAST($6 AS TEXT), CAST($7 AS BIGINT))";
constexpr const char* kFindShare =
    "SELECT s.account, a.name, s.title, s.description, s.picture, s.link, s.score FROM shares s"
    " JOIN accounts a ON a.id = s.account WHERE s.id = CAST($1 AS TEXT)";

// As hexadecimal text these are twice as long: 16 digits for an account id, 32 for an invitation
// code or a share id.
constexpr std::size_t kIdBytes = 8;
constexpr std::size_t kCodeBytes = 16;

// Expects the columns id, name, password_hash, in the order both account queries select them.
std::optional<Account> FirstAccount(const SqlRows& rows) {
    if (rows.empty()) return std::nullopt;
    return Account{rows[0][0], rows[0][1], rows[0][2]};
}

// Runs `work` in one write transaction.
template <class Work>
auto Transaction(SqlConnection& db, Work&& work) {
    db.Begin(false);
    try {
        // A void result cannot be kept in a variable across the commit, so that case needs a
        // branch of its own.
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            db.Commit();
        } else {
            auto result = work();
            // Committed before the result is handed back, so a caller never sees a result whose
            // writes were lost. A commit that throws also reaches the rollback below.
            db.Commit();
            return result;
        }
    } catch (...) {
        db.Rollback();
        // Passed on after the rollback, so the caller learns of the failure.
        throw;
    }
}

std::string Hex(const std::string& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Without the cast, a byte above 127 could be negative and index before the table. The
        // byte 0xAF gives 10 and 15, written "af".
        out += kHex[static_cast<unsigned char>(c) >> 4];
        out += kHex[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

// Valid only for the digits Hex writes, 0 to 9 and lower-case a to f: '7' gives 7 and 'c' gives
// 12. Other characters are not detected.
int Nibble(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

// Reverses Hex, two digits to a byte: "4a" gives 4 × 16 + 10 = 74. An odd digit at the end would
// be dropped.
std::string Unhex(const std::string& hex) {
    std::string out(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(Nibble(hex[2 * i]) * 16 + Nibble(hex[2 * i + 1]));
    return out;
}

}  // namespace

SocialStore::SocialStore(const std::string& url, int connections)
    : pool_(std::make_unique<ConnectionPool>(connections, [&] { return OpenConnection(url); })) {}

std::optional<std::string> SocialStore::CreateAccount(const std::string& nameKey, const std::string& name,
                                                      const std::string& passwordHash) {
    return pool_->With([&](SqlConnection& db) -> std::optional<std::string> {
        // A random id, tried again on the unlikely clash with another account's.
        for (int attempt = 0; attempt < 4; ++attempt) {
            // A new id for each attempt, since repeating a clashing one would fail again.
            const std::string id = RandomHex(kIdBytes);
            if (!db.Exec(kCreateAccount, {id, nameKey, name, passwordHash}).empty()) return id;
            // The insert failed: if the name is now found, the name was the clash and the caller
            // gets nullopt. Otherwise it was the id, and the loop goes on.
            if (!db.Exec(kAccountByName, {nameKey}).empty()) return std::nullopt;
        }
        // Four clashes in a row count as a failure of the store, not as a taken name.
        throw StoreError("no free account id");
    });
}

std::optional<Account> SocialStore::AccountByName(const std::string& nameKey) {
    return pool_->With([&](SqlConnection& db) { return FirstAccount(db.Exec(kAccountByName, {nameKey})); });
}

std::optional<Account> SocialStore::AccountById(const std::string& id) {
    return pool_->With([&](SqlConnection& db) { return FirstAccount(db.Exec(kAccountById, {id})); });
}

void SocialStore::SetPassword(const std::string& account, const std::string& passwordHash) {
    pool_->With([&](SqlConnection& db) { db.Exec(kSetPassword, {account, passwordHash}); });
}

void SocialStore::DeleteAccount(const std::string& account) {
    pool_->With([&](SqlConnection& db) {
        // In one transaction, so a failure midway leaves the account whole and not half erased.
        Transaction(db, [&] {
            for (const char* statement : kDeleteRows) db.Exec(statement, {account});
        });
    });
}

void SocialStore::IssueToken(const std::string& tokenHash, const std::string& account, const std::string& scope,
                             long long expires, long long now) {
    pool_->With([&](SqlConnection& db) {
        Transaction(db, [&] {
            // Clears this account's expired tokens at each sign-in, so unused ones do not pile up.
            // Tokens still valid on other devices stay.
            db.Exec(kPurgeExpired, {account, std::to_string(now)});
            db.Exec(kIssueToken, {tokenHash, account, scope, std::to_string(expires)});
        });
    });
}

std::optional<TokenGrant> SocialStore::FindToken(const std::string& tokenHash, long long now) {
    return pool_->With([&](SqlConnection& db) -> std::optional<TokenGrant> {
        const SqlRows rows = db.Exec(kFindToken, {tokenHash});
        if (rows.empty()) return std::nullopt;
        // A token issued at 1000 for 60 seconds works at 1059 and is refused at 1060. The expired
        // row is deleted on the way, so the next lookup finds nothing.
        if (std::stoll(rows[0][2]) <= now) {
            db.Exec(kRevokeToken, {tokenHash});
            return std::nullopt;
        }
        return TokenGrant{rows[0][0], rows[0][1]};
    });
}

void SocialStore::SetScope(const std::string& tokenHash, const std::string& scope) {
    pool_->With([&](SqlConnection& db) { db.Exec(kSetScope, {tokenHash, scope}); });
}

void SocialStore::RevokeToken(const std::string& tokenHash) {
    pool_->With([&](SqlConnection& db) { db.Exec(kRevokeToken, {tokenHash}); });
}

void SocialStore::RevokeOtherTokens(const std::string& account, const std::string& keptHash) {
    pool_->With([&](SqlConnection& db) { db.Exec(kRevokeOthers, {account, keptHash}); });
}

void SocialStore::SetScore(const std::string& account, long long score) {
    pool_->With([&](SqlConnection& db) { db.Exec(kSetScore, {account, std::to_string(score)}); });
}

// nullopt means no score was ever stored, which is different from a stored 0.
std::optional<long long> SocialStore::Score(const std::string& account) {
    return pool_->With([&](SqlConnection& db) -> std::optional<long long> {
        const SqlRows rows = db.Exec(kScore, {account});
        if (rows.empty()) return std::nullopt;
        return std::stoll(rows[0][0]);
    });
}

std::vector<FriendScore> SocialStore::FriendScores(const std::string& account, int limit) {
    return pool_->With([&](SqlConnection& db) {
        std::vector<FriendScore> out;
        for (const auto& r : db.Exec(kFriendScores, {account, std::to_string(limit)}))
            out.push_back({r[0], r[1], std::stoll(r[2])});
        return out;
    });
}

std::vector<std::string> SocialStore::Invite(const std::string& sender, const std::vector<std::string>& invitees,
                                             const std::string& message) {
    return pool_->With([&](SqlConnection& db) {
        // All invitations of one call stand or fall together: if one statement throws, none is
        // kept and no list is returned.
        return Transaction(db, [&] {
            std::vector<std::string> invited;
            for (const std::string& invitee : invitees) {
                // Skips the sender and existing friends without an error; the caller sees it by
                // their absence from the result.
                if (db.Exec(kInvitable, {sender, invitee}).empty()) continue;
                if (!db.Exec(kInvite, {RandomHex(kCodeBytes), sender, invitee, message}).empty())
                    invited.push_back(invitee);
            }
            return invited;
        });
    });
}

std::vector<Invitation> SocialStore::PendingInvitations(const std::string& invitee) {
    return pool_->With([&](SqlConnection& db) {
        std::vector<Invitation> out;
        for (const auto& r : db.Exec(kPending, {invitee})) out.push_back({r[0], r[1], r[2], r[3]});
        return out;
    });
}

AcceptOutcome SocialStore::Accept(const std::string& code, const std::string& invitee, std::string& senderOut) {
    return pool_->With([&](SqlConnection& db) {
        return Transaction(db, [&] {
            // Updates first and asks questions later, so there is no gap between checking the
            // invitation and taking it.
            const SqlRows accepted = db.Exec(kAccept, {code, invitee});
            if (accepted.empty())
                return db.Exec(kInvitationOf, {code, invitee}).empty() ? AcceptOutcome::NotFound
                                                                       : AcceptOutcome::AlreadyAccepted;
            // Set only on this path; for the other outcomes the caller's string is left alone.
            senderOut = accepted[0][0];
            // Both directions are stored because kFriendScores looks up friends by the `account`
            // column alone. Rows that exist already, as when two players invited each other, are
            // left as they are.
            db.Exec(kBefriend, {senderOut, invitee});
            db.Exec(kBefriend, {invitee, senderOut});
            return AcceptOutcome::Accepted;
        });
    });
}

void SocialStore::SetPicture(const std::string& account, const std::string& jpeg) {
    // A second upload replaces the first. The text is twice the size of the JPEG: 10,000 bytes
    // become 20,000 digits.
    pool_->With([&](SqlConnection& db) { db.Exec(kSetPicture, {account, Hex(jpeg)}); });
}

std::optional<std::string> SocialStore::Picture(const std::string& account) {
    return pool_->With([&](SqlConnection& db) -> std::optional<std::string> {
        const SqlRows rows = db.Exec(kPicture, {account});
        if (rows.empty()) return std::nullopt;
        return Unhex(rows[0][0]);
    });
}

std::string SocialStore::AddShare(const Share& share) {
    return pool_->With([&](SqlConnection& db) {
        // The id is all a visitor needs to open the page, so it has the length of an invitation
        // code, not of an account id.
        const std::string id = RandomHex(kCodeBytes);
        db.Exec(kAddShare, {id, share.account, share.title, share.description, share.picture, share.link,
                            std::to_string(share.score)});
        return id;
    });
}

std::optional<Share> SocialStore::FindShare(const std::string& id) {
    return pool_->With([&](SqlConnection& db) -> std::optional<Share> {
        const SqlRows rows = db.Exec(kFindShare, {id});
        if (rows.empty()) return std::nullopt;
        const auto& r = rows[0];
        // Filled by position: the columns of kFindShare must stay in the order of Share's fields.
        // The second one is the owner's name as it is now, not as it was when the share was made.
        return Share{r[0], r[1], r[2], r[3], r[4], r[5], std::stoll(r[6])};
    });
}

}  // namespace rwserver
