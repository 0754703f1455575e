/*
 * Builds the three user-tool parts, each holding its own copy of the host.
 */
#include "macros/MacrosSubsystem.h"

namespace orv {

TMacrosSubsystem::TMacrosSubsystem(const THost& host)
    : tools_(host), clipboard_(host), interpreter_(host) {}

}  // namespace orv
