#pragma once
// The social service's rows (accounts, access tokens, friends, invitations, scores,
// pictures and shares) on SQLite or PostgreSQL, through the same connections and
// schema as the score tables. Tokens are found only by their hash; every value is a
// bound parameter. Failures throw StoreError.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/connection_pool.h"

namespace rwserver {

struct Account {
    std::string id;
    std::string name;
    std::string passwordHash;
};

struct TokenGrant {
    std::string account;
    std::string scope;  // permissions separated by ","
};

struct FriendScore {
    std::string id;
    std::string name;
    long long score = 0;
};

struct Invitation {
    std::string code;
    std::string senderId;
    std::string senderName;
    std::string message;
};

enum class AcceptOutcome { Accepted, AlreadyAccepted, NotFound };

struct Share {
    std::string account;
    std::string name;  // the sharer's display name
    std::string title;
    std::string description;
    std::string picture;
    std::string link;  // the game's store page
    long long score = 0;
};

class SocialStore {
public:
    SocialStore(const std::string& url, int connections);

    // A new account, or nullopt when the name (case-folded in `nameKey`) is taken.
    std::optional<std::string> CreateAccount(const std::string& nameKey, const std::string& name,
                                             const std::string& passwordHash);
    std::optional<Account> AccountByName(const std::string& nameKey);
    std::optional<Account> AccountById(const std::string& id);
    void SetPassword(const std::string& account, const std::string& passwordHash);
    // Removes the account and every row that names it.
    void DeleteAccount(const std::string& account);

    // Stores a new token of the account, expiring at `expires`, and removes the
    // account's tokens that have expired by `now` (the others stay: each device
    // keeps its own sign-in).
    void IssueToken(const std::string& tokenHash, const std::string& account, const std::string& scope,
                    long long expires, long long now);
    // The grant of an unexpired token of an existing account; an expired one is removed.
    std::optional<TokenGrant> FindToken(const std::string& tokenHash, long long now);
    void SetScope(const std::string& tokenHash, const std::string& scope);
    void RevokeToken(const std::string& tokenHash);
    void RevokeOtherTokens(const std::string& account, const std::string& keptHash);

    void SetScore(const std::string& account, long long score);
    std::optional<long long> Score(const std::string& account);
    // The account's own score and its friends', best first.
    std::vector<FriendScore> FriendScores(const std::string& account, int limit);

    // Invites each of `invitees` (account ids) that is not the sender, not a friend yet
    // and not invited by the sender already; returns the ids invited, in order.
    std::vector<std::string> Invite(const std::string& sender, const std::vector<std::string>& invitees,
                                    const std::string& message);
    std::vector<Invitation> PendingInvitations(const std::string& invitee);
    // Accepts the invitation `code` addressed to `invitee`; `senderOut` gets the sender's id.
    AcceptOutcome Accept(const std::string& code, const std::string& invitee, std::string& senderOut);

    void SetPicture(const std::string& account, const std::string& jpeg);
    std::optional<std::string> Picture(const std::string& account);

    std::string AddShare(const Share& share);
    std::optional<Share> FindShare(const std::string& id);

private:
    std::unique_ptr<ConnectionPool> pool_;
};

}  // namespace rwserver
