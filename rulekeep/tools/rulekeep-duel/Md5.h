// Md5: the MD5 digest (RFC 1321, OpenSSL's) of a block of bytes, as
// lower-case hexadecimal. The duel host hashes the state checksum records
// with it: the hash travels beside each command line that carries a
// checksum, and the other side compares it with the hash of its own records.
// A drift detector, not a signature. Any thread.
#pragma once

#include <cstddef>
#include <string>

namespace RulekeepDuel
{
class Md5
{
public:
    // 32 lower-case hexadecimal digits.
    static std::string Hex(const void* data, std::size_t size);
};
} // namespace RulekeepDuel
