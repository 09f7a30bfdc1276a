// What the simulated ad service does: its latencies, fill rate, errors and ad lengths.
#pragma once

#include <string>

namespace Services {

struct SimulatedAdConfig {
    // Seconds from Initialize to the service reporting itself ready [Limit: 0..600].
    float initSeconds = 0.5f;
    // Seconds from a load request to its answer [Limit: 0..600].
    float loadSeconds = 1.0f;
    // Share of load requests that are filled [Limit: 0..1].
    float fillRate = 1.0f;
    // Error code of an unfilled request (AdMob's "no fill" is 3).
    int noFillErrorCode = 3;
    // Share of showings that fail to show [Limit: 0..1].
    float showFailRate = 0.0f;
    int showFailErrorCode = 1;
    // Share of rewarded showings that earn the reward [Limit: 0..1].
    float rewardRate = 1.0f;
    // Length of a full-screen ad, seconds [Limit: 0..600].
    float interstitialSeconds = 5.0f;
    float rewardedSeconds = 15.0f;
    // Real seconds a headless run waits at most for one answer of the worker [Limit: 0.1..60].
    float replyLimitSeconds = 5.0f;
    // The ad closes itself after its length (headless); otherwise the close button does it.
    bool autoClose = true;

    // Reads the fields present in a JSON file; a missing, unreadable or malformed file, or
    // a bad field, is logged and the defaults are kept. Returns whether the file was read.
    bool LoadFile(const std::string& i_Path);
    // The same from text; i_Source names it in log lines.
    bool LoadText(const std::string& i_Text, const std::string& i_Source);
};

} // namespace Services
