/*
 * Builds the finder, search tab and manual search window from one host.
 */
#include "search/SearchSubsystem.h"

namespace orv {

TSearchSubsystem::TSearchSubsystem(const THost& host)
    : finder_(host), searchTab_(host), manualSearch_(host) {}

}  // namespace orv
