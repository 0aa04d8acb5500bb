#pragma once
// The mission and challenge scripts: each answers with the day's definition of its
// kind, the same for every player during one UTC day, or "null" when none is active.
// The day's choice walks the active definitions in id order, one a day, so that it
// changes at every midnight UTC whenever two or more are active.
#include <string>
#include <string_view>
#include <vector>

#include "server/goals/day_clock.h"
#include "server/goals/goal_store.h"
#include "server/http/reply.h"

namespace rwserver {

class GoalService {
public:
    GoalService(GoalStore& store, const DayClock& clock) : store_(store), clock_(clock) {}

    static bool Serves(std::string_view path);
    Reply Handle(std::string_view path, std::string_view body);

private:
    GoalStore& store_;
    const DayClock& clock_;
};

// The reply line for `day` (days since 1970-01-01) among `active`, or "null".
std::string ChooseForDay(const std::vector<GoalRow>& active, long long day);

}  // namespace rwserver
