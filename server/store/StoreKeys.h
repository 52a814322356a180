// The sandbox store's RSA keys. The store signs the purchase data of every
// sale with its private key (SHA-256 with RSA, PKCS #1 v1.5, the signature
// in Base64); whoever checks a receipt holds only the public key, in the form
// the settings carry it: Base64 of its DER SubjectPublicKeyInfo.
#pragma once

#include <memory>
#include <optional>
#include <string>

struct evp_pkey_st;

namespace server::store {

class StoreSigningKey {
public:
    // The private key of a PEM text; nothing (logged, without the text) when
    // it is not an RSA key of at least 2048 bits.
    static std::optional<StoreSigningKey> fromPem(const std::string& pem);
    // A fresh 2048-bit key, for tests that need a key that is not the store's.
    static std::optional<StoreSigningKey> generate();

    // Base64 of the signature of the data; empty when signing failed.
    std::string sign(const std::string& data) const;
    std::string publicKeyBase64() const;

private:
    explicit StoreSigningKey(std::shared_ptr<evp_pkey_st> key) : key_(std::move(key)) {}
    std::shared_ptr<evp_pkey_st> key_;
};

class StorePublicKey {
public:
    // Nothing (logged) when the text is not Base64 of an RSA public key of at
    // least 2048 bits.
    static std::optional<StorePublicKey> fromBase64(const std::string& text);

    // Whether the signature (Base64) is the store's over exactly these bytes.
    bool verify(const std::string& data, const std::string& signatureBase64) const;

private:
    explicit StorePublicKey(std::shared_ptr<evp_pkey_st> key) : key_(std::move(key)) {}
    std::shared_ptr<evp_pkey_st> key_;
};

}  // namespace server::store
