// fnatlas_heavy_source <folder>: writes a header-heavy translation unit for timing compile mode, heavy.cpp, and its
// compilation database, compile_commands.json, into the folder. The source includes a dozen standard headers and
// defines 200 builtins of 3 tagged overloads each; every overload reaches the same standard-library code.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "support/SafeFileWriter.h"

namespace {

// With three overload types this makes 600 functions.
constexpr int kBuiltinCount = 200;
constexpr const char* kHeaders[] = {"algorithm", "functional", "iostream", "map",    "memory",        "numeric",
                                    "optional",  "set",        "sstream",  "string", "unordered_map", "vector"};
constexpr const char* kOverloadTypes[] = {"double", "float", "int"};

// Builds the text in the order the compiler needs: includes, then the shared template, then the
// builtins that call it. The template is instantiated once for each type, so three instantiations
// serve all the overloads.
std::string heavySource() {
  std::string source;
  for (const char* header : kHeaders) {
    source += "#include <" + std::string(header) + ">\n";
  }
  source += R"(
namespace bench {

template <typename T> T accumulateSorted(T value) {
  std::vector<T> values{value, value + 1, value + 2};
  std::sort(values.begin(), values.end());
  return std::accumulate(values.begin(), values.end(), T{});
}

)";
  for (int builtin = 0; builtin < kBuiltinCount; ++builtin) {
    const std::string name = "heavy" + std::to_string(builtin);
    for (const char* type : kOverloadTypes) {
      // For the first builtin and type this yields a comment tagged with heavy0, followed by
      // "double heavy0(double value)", whose body calls accumulateSorted.
      source += "/// " + name + " for " + type + ".\n/// @qvBuiltinFunction " + name +
                "\n/// @qvDoesNotCallKORVEN true\n" + type + " " + name + "(" + type +
                " value) { return accumulateSorted(value); }\n\n";
    }
  }
  return source + "}  // namespace bench\n";
}

// Writes an array with a single command. The folder stands in it as main made it, absolute, so the
// entry does not depend on where a tool is started; heavy.o is relative to the entry's directory.
std::string compilationDatabase(const std::filesystem::path& folder) {
  const std::string directory = folder.string();
  return "[{\"directory\": \"" + directory + "\", \"file\": \"" + directory +
         "/heavy.cpp\", \"command\": " + "\"clang++ -std=c++20 -c " + directory +
         "/heavy.cpp -o heavy.o " FNATLAS_TAG_COMMAND_FLAGS "\"}]\n";
}

// commit is reached only when the write succeeded, and either failure is reported through the
// writer's error.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
  support::SafeFileWriter writer(path);
  if (!writer.write(text) || !writer.commit()) {
    std::cerr << "fnatlas_heavy_source: cannot write " << path << ": " << writer.error().message() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fnatlas_heavy_source <folder>\n";
    return EXIT_FAILURE;
  }
  std::error_code error;
  // The error_code overload reports failure through error, which is tested before the folder is
  // looked at.
  const std::filesystem::path folder = std::filesystem::absolute(argv[1], error);
  if (error || !std::filesystem::is_directory(folder)) {
    std::cerr << "fnatlas_heavy_source: not a folder: " << argv[1] << "\n";
    return EXIT_FAILURE;
  }
  // The source goes first: if it cannot be written, && stops there and the database is not
  // written.
  const bool written = writeFile(folder / "heavy.cpp", heavySource()) &&
                       writeFile(folder / "compile_commands.json", compilationDatabase(folder));
  return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
