#pragma once

#include "installer/repo/config/repoconfig_export.h"

#include <cstddef>
#include <string>

#include "installer/repo/config/RepositoryConfigurationData.h"
#include "qvfoundation_filesystem/basic_path.h"

namespace install::repo_config_utils {

/// Reads and checks the JSON configuration file of a custom product repository.
///
/// Every failure is a `std::runtime_error` naming the problem and the file; the structural and
/// value checks of the JSON text carry the prefix "JSON parsing error: ". The access token never
/// appears in a message. The steps marked virtual are called through the virtual table, so a
/// derived parser can replace one (for instance the environment lookup or the file source).
/// One object is used by one thread at a time.
class REPOCONFIG_EXPORT RepositoryConfigurationFileParser {
 public:
  using Path = fl::filesystem::basic_path<char, char16_t, fl::filesystem::detail::path_traits<char, char16_t>>;

  /// Largest configuration file read; a real one holds a few hundred bytes.
  static constexpr std::size_t kMaxConfigurationBytes = std::size_t{1} << 20;

  /// A parser whose messages quote `fileName` until `parse` names another file.
  explicit RepositoryConfigurationFileParser(std::string fileName) : m_fileName(std::move(fileName)) {}
  virtual ~RepositoryConfigurationFileParser() = default;

  /// Checks that the path names a ".json" file, reads it and returns its repository record.
  virtual RepositoryConfigurationData parse(const Path& path);

  /// True when the URL begins with "http://", "https://" or "ftp://" (letter case counts).
  virtual bool isValidUrl(const std::string& url);
  /// True when the type is "artifactory" in any letter case.
  virtual bool isValidRepositoryType(const std::string& type);
  /// The whole file as bytes; throws when it cannot be opened or read, is not a regular file (a FIFO or device is
  /// refused at once, without waiting for a writer), is larger than kMaxConfigurationBytes or is empty.
  virtual std::string readFileContents(const Path& path);
  /// The variable name inside a "${NAME}" reference.
  virtual std::string extractEnvVarName(const std::string& token) const;
  /// The value of an environment variable, as the platform lookup gives it (empty when unset).
  virtual std::u16string resolveEnvVariable(const std::string& name) const;
  /// True when the token text is longer than two bytes, begins with "${" and ends with "}".
  virtual bool isEnvVarReference(const std::string& token) const;
  /// The token itself, or the value of the environment variable it refers to.
  virtual std::u16string resolveAccessToken(const std::string& token) const;

  /// Throws unless the path names an existing file, not a folder, whose extension is exactly "json".
  void validate(const Path& path);
  /// Checks the structure and values of the JSON text and builds the record.
  RepositoryConfigurationData parseJSON(const std::string& text);

 private:
  std::string m_fileName;
};

}  // namespace install::repo_config_utils
