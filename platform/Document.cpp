/*
 * Holds the shared hook set, built on the first call.
 */
#include "platform/Document.h"

namespace platform {

DocumentHooks& documentHooks()
{
    static DocumentHooks hooks;
    return hooks;
}

} // namespace platform
