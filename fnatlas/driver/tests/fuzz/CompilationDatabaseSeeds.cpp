// Seeds of the compilation database fuzzer: small databases of both command forms, and databases of several
// megabytes (many entries, long argument lists, long command lines, deep nesting) that the fuzzer would not grow to.

#include <string>

#include "support/testing/FuzzSeeds.h"

namespace {

std::string entry(std::size_t index, const std::string& commandMember) {
  return R"({"directory": "/src", "file": "/src/f)" + std::to_string(index) + R"(.cpp", )" + commandMember + "}";
}

std::string database(std::size_t entries, const std::string& commandMember) {
  std::string text = "[";
  for (std::size_t i = 0; i < entries; ++i) text += (i == 0 ? "" : ",\n") + entry(i, commandMember);
  return text + "]";
}

std::string repeated(const std::string& piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

}  // namespace

std::vector<support::testing::FuzzSeed> support::testing::fuzzSeeds() {
  const std::string command = R"("command": "c++ -Iinc -DX=\"a b\" -c f.cpp -o f.o")";
  const std::string arguments = R"("arguments": ["c++", "-Iinc", "-c", "f.cpp"])";
  return {
      {"command.json", database(1, command)},
      {"arguments.json", database(1, arguments)},
      {"many-entries.json", database(40000, command)},
      {"many-arguments.json", database(1, R"("arguments": ["c++")" + repeated(R"(, "-DNAME")", 400000) + "]")},
      {"long-command.json", database(1, R"("command": "c++ )" + repeated(R"(-D'a b' \"c\\\" d\" )", 200000) + R"(")")},
      {"deep.json", std::string(1 << 20, '[') + std::string(1 << 20, ']')},
      {"deep-member.json", "[{\"other\": " + std::string(1 << 20, '[') + std::string(1 << 20, ']') + "}]"},
  };
}
