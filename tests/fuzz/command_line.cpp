// The command line: the input's lines are the arguments; a refused line says why.
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::Text(data, size);
    std::vector<std::string> args;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        args.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    CommandLine commandLine;
    const bool parsed = commandLine.Parse(args);
    fuzz::Require(parsed == commandLine.Error().empty(), "a refused command line says why, and only then");
    return 0;
}
