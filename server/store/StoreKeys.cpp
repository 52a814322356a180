#include "server/store/StoreKeys.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <limits>
#include <vector>

#include "platform/codec/Base64.h"
#include "platform/debug/Log.h"

namespace server::store {

namespace {

constexpr const char* MODULE = "sandbox-store";
constexpr int MIN_BITS = 2048;
// A signature or key text beyond this is no RSA key of a sensible size.
constexpr std::size_t MAX_KEY_TEXT = 16 * 1024;

std::shared_ptr<EVP_PKEY> owned(EVP_PKEY* key) {
    return std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free);
}

bool isStrongRsa(const EVP_PKEY* key) {
    return key != nullptr && EVP_PKEY_base_id(key) == EVP_PKEY_RSA &&
           EVP_PKEY_bits(key) >= MIN_BITS;
}

}  // namespace

std::optional<StoreSigningKey> StoreSigningKey::fromPem(const std::string& pem) {
    if (pem.empty() || pem.size() > MAX_KEY_TEXT) {
        platform::debug::Log::error(MODULE, "the store's signing key is missing or too long");
        return std::nullopt;
    }
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    std::shared_ptr<EVP_PKEY> held = owned(key);
    if (!isStrongRsa(key)) {
        platform::debug::Log::error(
            MODULE, "the store's signing key is not an RSA key of 2048 bits or more");
        return std::nullopt;
    }
    return StoreSigningKey(std::move(held));
}

std::optional<StoreSigningKey> StoreSigningKey::generate() {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(MIN_BITS));
    if (key == nullptr) {
        platform::debug::Log::error(MODULE, "cannot make an RSA key");
        return std::nullopt;
    }
    return StoreSigningKey(owned(key));
}

std::string StoreSigningKey::sign(const std::string& data) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    std::size_t length = 0;
    if (!context ||
        EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key_.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
        return {};
    }
    std::string signature(length, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
        return {};
    }
    signature.resize(length);
    return platform::codec::Base64::encode(signature);
}

std::string StoreSigningKey::publicKeyBase64() const {
    int length = i2d_PUBKEY(key_.get(), nullptr);
    if (length <= 0) {
        return {};
    }
    std::string der(static_cast<std::size_t>(length), '\0');
    auto* out = reinterpret_cast<unsigned char*>(der.data());
    if (i2d_PUBKEY(key_.get(), &out) != length) {
        return {};
    }
    return platform::codec::Base64::encode(der);
}

std::optional<StorePublicKey> StorePublicKey::fromBase64(const std::string& text) {
    std::optional<std::string> der =
        text.size() <= MAX_KEY_TEXT ? platform::codec::Base64::decode(text) : std::nullopt;
    EVP_PKEY* key = nullptr;
    if (der && !der->empty() &&
        der->size() <= static_cast<std::size_t>(std::numeric_limits<long>::max())) {
        const auto* in = reinterpret_cast<const unsigned char*>(der->data());
        key = d2i_PUBKEY(nullptr, &in, static_cast<long>(der->size()));
    }
    std::shared_ptr<EVP_PKEY> held = owned(key);
    if (!isStrongRsa(key)) {
        platform::debug::Log::error(MODULE,
                                    "the store public key is not an RSA key of 2048 bits or more");
        return std::nullopt;
    }
    return StorePublicKey(std::move(held));
}

bool StorePublicKey::verify(const std::string& data, const std::string& signatureBase64) const {
    if (signatureBase64.empty() || signatureBase64.size() > MAX_KEY_TEXT) {
        return false;
    }
    std::optional<std::string> signature = platform::codec::Base64::decode(signatureBase64);
    if (!signature || signature->empty()) {
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    return context &&
           EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key_.get()) == 1 &&
           EVP_DigestVerify(context.get(),
                            reinterpret_cast<const unsigned char*>(signature->data()),
                            signature->size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

}  // namespace server::store
