#pragma once

#include "qvopccore/qvopccore_export.h"

#include <boost/date_time/posix_time/ptime.hpp>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

/// Core services of the product's Open Packaging Conventions libraries: byte streams, text and
/// time conversions, and the interface of a physical package.
namespace opc {

/// A failure of a package operation; `what()` says what failed.
class QVOPCCORE_EXPORT Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A source of bytes.
class QVOPCCORE_EXPORT InputStream {
 public:
  virtual ~InputStream() = default;
  /// Reads up to `size` bytes into `buffer`; returns 0 only at the end. Throws `opc::Exception` on a read error.
  virtual std::size_t read(std::uint8_t* buffer, std::size_t size) = 0;
};

/// A sink of bytes.
class QVOPCCORE_EXPORT OutputStream {
 public:
  virtual ~OutputStream() = default;
  /// Writes all `size` bytes; throws `opc::Exception` when they cannot be written.
  virtual void write(const std::uint8_t* data, std::size_t size) = 0;
};

/// Reads from a standard input stream; a stream that never opened reads as empty.
class QVOPCCORE_EXPORT StdIStreamAdaptor : public InputStream {
 public:
  explicit StdIStreamAdaptor(std::istream& in) : m_in(in) {}
  std::size_t read(std::uint8_t* buffer, std::size_t size) override;

 private:
  std::istream& m_in;
};

/// Writes into a standard output stream.
class QVOPCCORE_EXPORT StdOStreamAdaptor : public OutputStream {
 public:
  explicit StdOStreamAdaptor(std::ostream& out) : m_out(out) {}
  void write(const std::uint8_t* data, std::size_t size) override;

 private:
  std::ostream& m_out;
};

/// Appends everything written to a byte vector held by the caller.
class QVOPCCORE_EXPORT ByteArrayOutAdaptor : public OutputStream {
 public:
  explicit ByteArrayOutAdaptor(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
  void write(const std::uint8_t* data, std::size_t size) override;

 private:
  std::vector<std::uint8_t>& m_bytes;
};

/// Stream utilities.
class QVOPCCORE_EXPORT StreamHelper {
 public:
  /// Copies every byte of `in` to `out`; returns the number copied.
  static std::uint64_t copyStreamToStream(InputStream& in, OutputStream& out);
};

/// Widens 8-bit text: as UTF-8 when `utf8` is set, else one code unit per byte (Latin-1).
QVOPCCORE_EXPORT std::u16string toString(const std::string& text, bool utf8);

/// Narrows UTF-16 text to ASCII; every code unit outside ASCII becomes '?'.
QVOPCCORE_EXPORT std::string toASCIIString(const std::u16string& text);

/// The XML Schema dateTime text of a UTC time ("2024-05-01T12:30:00Z", microseconds only when not zero);
/// not-a-date-time gives an empty text and an infinite time throws `opc::Exception`.
QVOPCCORE_EXPORT std::u16string convertTimeToString(const boost::posix_time::ptime& utc);

/// The UTC time of an XML Schema dateTime text (an offset is applied, no zone means UTC; fractions
/// beyond microseconds are dropped); an empty text gives not-a-date-time. Throws `opc::Exception`
/// for text of another form and `std::out_of_range` for a date the calendar cannot hold.
QVOPCCORE_EXPORT boost::posix_time::ptime convertStringToTime(const std::u16string& text);

namespace interfaces {

/// How a package is opened.
enum OpenMode : int {
  OPEN_READ = 0,  ///< read only
};

/// The storage of a package: named items holding bytes.
class QVOPCCORE_EXPORT IPhysicalPackage {
 public:
  virtual ~IPhysicalPackage() = default;
  /// Opens the storage; throws `opc::Exception` when it is missing or not readable.
  virtual void open(OpenMode mode) = 0;
  /// Closes the storage; items can no longer be read.
  virtual void close() = 0;
  /// The item names as stored (UTF-8), in storage order.
  virtual std::vector<std::string> itemNames() const = 0;
  /// The bytes of one item; throws `opc::Exception` when there is no such item.
  virtual std::unique_ptr<InputStream> openItem(const std::string& name) = 0;
};

}  // namespace interfaces
}  // namespace opc
