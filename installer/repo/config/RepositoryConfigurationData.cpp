/*
 * Keeps a folder per content type and builds repository URLs from it by appending the
 * percent-encoded folder to the base URL.
 */
#include "installer/repo/config/RepositoryConfigurationData.h"

#include "installer/repo/config/detail/UrlPath.h"

namespace install::repo_config_utils {

void RepositoryConfigurationData::setRepoFolderForType(const std::string& contentType, const std::u16string& folder) {
  m_repoFolders[contentType] = folder;
}

std::u16string RepositoryConfigurationData::getRepoFolderForType(const std::string& contentType) const {
  const auto found = m_repoFolders.find(contentType);
  // An unknown content type and one stored with an empty folder look the same here;
  // hasRepoLayoutDefined tells them apart.
  return found == m_repoFolders.end() ? std::u16string() : found->second;
}

bool RepositoryConfigurationData::hasRepoLayoutDefined(const std::string& contentType) const {
  return m_repoFolders.contains(contentType);
}

std::u16string RepositoryConfigurationData::getRepoUrlForType(const std::string& contentType) const {
  const std::u16string folder = getRepoFolderForType(contentType);
  if (folder.empty()) {
    return m_url;
  }
  std::u16string url = m_url;
  // Base "r" with folder "p" gives "r/p", and so does base "r/". An empty base gets no slash.
  if (!url.empty() && url.back() != u'/') {
    url.push_back(u'/');
  }
  return url + detail::encodeUrlPath(folder);
}

std::u16string RepositoryConfigurationData::getRepoUrlForQVProducts() const {
  return getRepoUrlForType(kCalderwynProductsContentType);
}

}  // namespace install::repo_config_utils
