#pragma once
// Environment lookup as a value: objects that take settings from the environment get one
// of these at construction, so that tests pass their own table instead of setenv().

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace velloro {

// The value of a variable, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The environment of this process, read at each call.
inline EnvironmentLookup ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

}  // namespace velloro
