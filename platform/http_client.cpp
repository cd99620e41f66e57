/*
 * Looks up response headers by a linear scan, returning the first name that matches regardless of
 * ASCII case.
 */
#include "platform/http_client.h"

#include "platform/ascii.h"

namespace velloro {

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoringAsciiCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace velloro
