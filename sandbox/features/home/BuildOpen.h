#pragma once
// Buildings open by role level, as the client's own building table says. Features that raise the
// role's level call noticeOpenedBuildings so that the client hears of what just opened.

namespace sandbox {
class Context;

namespace home {
void noticeOpenedBuildings(Context& ctx, int oldLevel, int newLevel);
} // namespace home
} // namespace sandbox
