/*
 * Keeps a copy of the arguments of each share request in a list that tests read back.
 */
#pragma once

// A share sheet for tests: records every share with all its arguments, in order.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/IShareSheet.h"

class FakeShareSheet : public IShareSheet {
public:
    struct SharedItem {
        std::string m_strBody;
        std::filesystem::path m_filePath;
        std::string m_strLink;
        std::string m_strSubject;
        std::string m_strMimeType;
        bool m_bShowChooser = false;
        std::string m_strChooserTitle;
    };

    std::vector<SharedItem> m_shares;

    void Share(const std::string& body, const std::filesystem::path& filePath, const std::string& link,
               const std::string& subject, const std::string& mimeType, bool showChooser,
               const std::string& chooserTitle) override
    {
        // Filled by position, so this order must match the fields of SharedItem: two swapped
        // strings would still compile and only mislabel the record. The copies stay valid after
        // the caller's arguments are gone.
        m_shares.push_back({body, filePath, link, subject, mimeType, showChooser, chooserTitle});
    }
};
