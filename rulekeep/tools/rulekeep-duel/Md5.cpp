#include "Md5.h"

#include <openssl/evp.h>

namespace RulekeepDuel
{
std::string Md5::Hex(const void* data, std::size_t size)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest, &length, EVP_md5(), nullptr) != 1)
        return std::string();
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int index = 0; index < length; ++index)
    {
        hex += Digits[digest[index] >> 4];
        hex += Digits[digest[index] & 0x0F];
    }
    return hex;
}
} // namespace RulekeepDuel
