/*
 * Packs a PNG into a sealed atlas file and opens it again. Packing compresses first, since
 * encrypted bytes hardly shrink, then encrypts under a fresh IV and seals last, so that the seal
 * covers the header, IV and ciphertext. Opening checks magic, version, length and seal in that
 * order before it decrypts and inflates. Both take the key as an argument; the stored content key,
 * guarded by a mutex, is only kept here for callers to fetch.
 */
#include "engine/nodes/atlas_texture.h"

#include <cstring>
#include <memory>
#include <mutex>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <zlib.h>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr const char* kTag = "atlas";
constexpr uint32_t kVersion = 1;
// Magic, version and payload length take 4 bytes each and the IV 16: 12 + 16 = 28.
constexpr size_t kHeaderSize = 28;
constexpr size_t kMacSize = 32;
constexpr size_t kIvSize = 16;
// An atlas PNG larger than this is not one of ours; refuse before allocating.
constexpr uint32_t kMaxPngBytes = 256u * 1024u * 1024u;

// Function-local statics are built on first use, so a key set during static initialisation finds
// both the mutex and the key ready.
std::mutex& keyMutex() {
    static std::mutex mutex;
    return mutex;
}
AtlasKey& storedKey() {
    static AtlasKey key{0, 0, 0, 0};
    return key;
}

// Lowest byte first whatever the host's byte order: 28 becomes 1C 00 00 00.
void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The caller must make sure that 4 bytes exist from `at`; the uint8_t cast keeps a byte above 0x7F
// from sign-extending over the higher ones.
uint32_t getU32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return v;
}

// Big-endian, unlike the file's integers: a part 0x01020304 gives the bytes 01 02 03 04. Another
// order would yield another key, and existing files would fail their seal.
std::array<unsigned char, 16> keyBytes(const AtlasKey& key) {
    std::array<unsigned char, 16> bytes{};
    for (int part = 0; part < 4; ++part) {
        for (int i = 0; i < 4; ++i) {
            bytes[part * 4 + i] = static_cast<unsigned char>((key[part] >> (24 - 8 * i)) & 0xFF);
        }
    }
    return bytes;
}

// The sealing key is derived so that the cipher and the seal never share a key.
std::array<unsigned char, 32> macKey(const AtlasKey& key) {
    const auto raw = keyBytes(key);
    std::string material = "TSAT/mac";
    material.append(reinterpret_cast<const char*>(raw.data()), raw.size());
    std::array<unsigned char, 32> out{};
    SHA256(reinterpret_cast<const unsigned char*>(material.data()), material.size(), out.data());
    // The string held a copy of the raw key, so it is wiped before its memory is freed.
    OPENSSL_cleanse(material.data(), material.size());
    return out;
}

// Packing and opening must pass the same range, everything that precedes the seal, or the results
// will not match.
bool seal(const std::string& data, const AtlasKey& key, unsigned char out[kMacSize]) {
    const auto k = macKey(key);
    unsigned int length = 0;
    return HMAC(EVP_sha256(), k.data(), static_cast<int>(k.size()),
                reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &length) &&
           length == kMacSize;
}

struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// CTR is its own inverse: the same call encrypts and decrypts.
std::optional<std::string> aesCtr(const std::string& in, const AtlasKey& key, const unsigned char* iv) {
    std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> ctx(EVP_CIPHER_CTX_new());
    const auto k = keyBytes(key);
    std::string out(in.size(), '\0');
    int written = 0;
    int tail = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ctr(), nullptr, k.data(), iv) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                          reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &tail) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

}  // namespace

void setAtlasContentKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3) {
    std::lock_guard<std::mutex> lock(keyMutex());
    storedKey() = AtlasKey{k0, k1, k2, k3};
}

AtlasKey atlasContentKey() {
    std::lock_guard<std::mutex> lock(keyMutex());
    return storedKey();
}

bool looksLikeAtlasTexture(const std::string& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), kAtlasTextureMagic, 4) == 0;
}

std::optional<std::string> sealAtlasTexture(const std::string& pngBytes, const AtlasKey& key) {
    if (pngBytes.empty() || pngBytes.size() > kMaxPngBytes) {
        logTagged(kTag, "refusing to pack a texture of " + std::to_string(pngBytes.size()) + " bytes");
        return std::nullopt;
    }
    // Worst-case size, used as the buffer's capacity; compress2 replaces it with the real length,
    // to which the buffer is then cut.
    uLongf compressedSize = compressBound(static_cast<uLong>(pngBytes.size()));
    std::string plain;
    putU32(plain, static_cast<uint32_t>(pngBytes.size()));
    plain.resize(4 + compressedSize);
    if (compress2(reinterpret_cast<Bytef*>(plain.data()) + 4, &compressedSize,
                  reinterpret_cast<const Bytef*>(pngBytes.data()), static_cast<uLong>(pngBytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        logTagged(kTag, "cannot compress the texture");
        return std::nullopt;
    }
    plain.resize(4 + compressedSize);

    unsigned char iv[kIvSize];
    // CTR under a repeated key and IV would reuse its keystream, so each file draws a new IV.
    if (RAND_bytes(iv, sizeof(iv)) != 1) {
        logTagged(kTag, "no random IV available");
        return std::nullopt;
    }
    const auto cipher = aesCtr(plain, key, iv);
    if (!cipher) {
        logTagged(kTag, "cannot encrypt the texture");
        return std::nullopt;
    }
    std::string file(kAtlasTextureMagic, 4);
    putU32(file, kVersion);
    putU32(file, static_cast<uint32_t>(cipher->size()));
    file.append(reinterpret_cast<const char*>(iv), sizeof(iv));
    file += *cipher;
    unsigned char mac[kMacSize];
    if (!seal(file, key, mac)) {
        logTagged(kTag, "cannot seal the texture");
        return std::nullopt;
    }
    file.append(reinterpret_cast<const char*>(mac), sizeof(mac));
    return file;
}

std::optional<std::string> openAtlasTexture(const std::string& fileBytes, const AtlasKey& key) {
    // Even an empty payload needs 28 + 32 = 60 bytes; this also keeps the header reads below in
    // range.
    if (!looksLikeAtlasTexture(fileBytes) || fileBytes.size() < kHeaderSize + kMacSize) {
        logTagged(kTag, "not a packed atlas texture");
        return std::nullopt;
    }
    const uint32_t version = getU32(fileBytes, 4);
    if (version != kVersion) {
        logTagged(kTag, "unknown atlas texture version " + std::to_string(version));
        return std::nullopt;
    }
    const uint32_t payloadSize = getU32(fileBytes, 8);
    // Summed in 64 bits so that a huge declared length cannot wrap round and match. A payload of
    // 100 needs exactly 160 bytes, with the seal at offset 128.
    if (static_cast<uint64_t>(payloadSize) + kHeaderSize + kMacSize != fileBytes.size()) {
        logTagged(kTag, "atlas texture is truncated or has trailing bytes");
        return std::nullopt;
    }
    const std::string sealed = fileBytes.substr(0, kHeaderSize + payloadSize);
    unsigned char mac[kMacSize];
    // CRYPTO_memcmp takes the same time wherever the bytes differ, unlike memcmp.
    if (!seal(sealed, key, mac) ||
        CRYPTO_memcmp(mac, fileBytes.data() + kHeaderSize + payloadSize, kMacSize) != 0) {
        logTagged(kTag, "atlas texture failed its integrity check (wrong content key or damaged file)");
        return std::nullopt;
    }
    const auto* iv = reinterpret_cast<const unsigned char*>(fileBytes.data()) + 12;
    const auto plain = aesCtr(fileBytes.substr(kHeaderSize, payloadSize), key, iv);
    if (!plain || plain->size() < 4) {
        logTagged(kTag, "cannot decrypt the atlas texture");
        return std::nullopt;
    }
    const uint32_t pngSize = getU32(*plain, 0);
    if (pngSize == 0 || pngSize > kMaxPngBytes) {
        logTagged(kTag, "atlas texture declares an impossible size");
        return std::nullopt;
    }
    std::string png(pngSize, '\0');
    uLongf outSize = pngSize;
    // outSize goes in as the buffer's capacity and comes out as the bytes produced; a stream
    // longer than declared fails in uncompress, a shorter one at the comparison.
    if (uncompress(reinterpret_cast<Bytef*>(png.data()), &outSize,
                   reinterpret_cast<const Bytef*>(plain->data()) + 4,
                   static_cast<uLong>(plain->size() - 4)) != Z_OK ||
        outSize != pngSize) {
        logTagged(kTag, "atlas texture holds bad compressed data");
        return std::nullopt;
    }
    return png;
}

}  // namespace engine
