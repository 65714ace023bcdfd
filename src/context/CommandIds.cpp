/*
 * Expands the command list into a name table indexed by id, which serves lookups both ways.
 */
#include "CommandIds.h"

namespace {
const char *const kNames[] = {"None",
#define QUILLEX_COMMAND_NAME(name) #name,
                              QUILLEX_COMMANDS(QUILLEX_COMMAND_NAME)
#undef QUILLEX_COMMAND_NAME
};
static_assert(std::size(kNames) == size_t(CommandId::Count));
} // namespace

const char *CommandName(CommandId id)
{
    const auto i = size_t(id);
    return i < std::size(kNames) ? kNames[i] : "?";
}

std::optional<CommandId> CommandFromName(const QString &name)
{
    // Starts behind "None", so that name gives no command; matching is case-sensitive.
    for (size_t i = 1; i < std::size(kNames); ++i)
        if (name == QLatin1String(kNames[i]))
            return CommandId(i);
    return std::nullopt;
}
