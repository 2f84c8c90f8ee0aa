#pragma once

// The remote-configuration SDK: values fetched from a server, put into effect ("activated") only
// when asked, and read per key with their source and conversions (RemoteConfigValue).
//
// Threads: requests and reads are made on the main thread. A fetch-and-activate completes on any
// thread the SDK likes, possibly before the request returns; the game's completion handler hands
// the result to the main thread (MainThreadQueue).
//
// Failures: any call may throw a std::exception (SDK missing or broken); a fetch that fails later
// reports it through its completion instead.

#include <functional>
#include <string>

#include "platform/RemoteConfigValue.h"

class IRemoteConfigSdk {
public:
    struct FetchResult {
        bool m_bFaulted = false;   // the fetch failed (no server, damaged answer); nothing changed
        bool m_bActivated = false; // new values were put into effect
        std::string m_strError;    // why it failed, when it did
    };
    using FetchCallback = std::function<void(const FetchResult& result)>;

    virtual ~IRemoteConfigSdk() = default;

    // Fetches the server's values and activates them; `onDone` is called once, on any thread.
    virtual void FetchAndActivateAsync(FetchCallback onDone) = 0;
    // Fetches without activating: the values wait for the next activation (the next launch).
    virtual void FetchAsync() = 0;
    // The active value of `key`; Source::Static when there is none.
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
};
