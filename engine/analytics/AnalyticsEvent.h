#pragma once
// A custom event: a name and its parameters in the order they were added, each a text or a whole number.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsEvent {
    struct Parameter {
        std::string name;
        std::variant<std::string, std::int64_t> value;
    };

    explicit AnalyticsEvent(std::string eventName) : name(std::move(eventName)) {}

    AnalyticsEvent& Add(std::string parameterName, std::string value) {
        parameters.push_back({std::move(parameterName), std::move(value)});
        return *this;
    }
    // An int of its own, so that a literal 0 is a number and not a null text.
    AnalyticsEvent& Add(std::string parameterName, int value) {
        return Add(std::move(parameterName), std::int64_t{value});
    }
    AnalyticsEvent& Add(std::string parameterName, std::int64_t value) {
        parameters.push_back({std::move(parameterName), value});
        return *this;
    }

    std::string name;
    std::vector<Parameter> parameters;
};

} // namespace engine
