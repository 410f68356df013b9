#pragma once

namespace cscommon {

// A guild office, numbered as on the wire.
enum GuildGrade : int {
    GuildGradeNone = 0,
    GuildGradeMember = 1,
    GuildGradeEscort = 2,
    GuildGradeElder = 3,
    GuildGradeVicePresident = 4,
    GuildGradePresident = 5,
};

} // namespace cscommon
