#pragma once

#include "installer/repo/config/repoconfig_export.h"

#include <map>
#include <string>

namespace install::repo_config_utils {

/// Content type of the CalderWyn products in a repository layout.
inline constexpr char kCalderwynProductsContentType[] = "calderwyn_products";

/// One custom product repository as read from its configuration file: name, base URL, type,
/// access token and the repository folder of each content type. A plain value.
///
/// The access token is held in memory only; nothing here prints or stores it.
class REPOCONFIG_EXPORT RepositoryConfigurationData {
 public:
  /// Replaces the repository name.
  void setName(const std::u16string& name) { m_name = name; }
  /// Replaces the base URL.
  void setUrl(const std::u16string& url) { m_url = url; }
  /// Replaces the repository type.
  void setType(const std::u16string& type) { m_type = type; }
  /// Replaces the access token.
  void setAccessToken(const std::u16string& accessToken) { m_accessToken = accessToken; }

  /// The repository name.
  std::u16string getName() const { return m_name; }
  /// The base URL.
  std::u16string getUrl() const { return m_url; }
  /// The repository type as written in the file.
  std::u16string getType() const { return m_type; }
  /// The resolved access token; empty when the file has no authentication.
  std::u16string getAccessToken() const { return m_accessToken; }

  /// Sets the repository folder of a content type, replacing any folder it had.
  void setRepoFolderForType(const std::string& contentType, const std::u16string& folder);
  /// The repository folder of a content type, or empty text when it has none.
  std::u16string getRepoFolderForType(const std::string& contentType) const;
  /// True when the content type has an entry, even an empty one.
  bool hasRepoLayoutDefined(const std::string& contentType) const;

  /// The URL of a content type's folder: the base URL, one "/" unless it already ends with one,
  /// then the folder with the characters that would end a URL path percent-encoded; the base URL
  /// alone when the content type has no folder.
  std::u16string getRepoUrlForType(const std::string& contentType) const;
  /// `getRepoUrlForType` for "calderwyn_products".
  std::u16string getRepoUrlForQVProducts() const;

 private:
  std::u16string m_name;
  std::u16string m_url;
  std::u16string m_type;
  std::u16string m_accessToken;
  std::map<std::string, std::u16string> m_repoFolders;
};

}  // namespace install::repo_config_utils
