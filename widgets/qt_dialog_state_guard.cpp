#include "widgets/qt_dialog_state_guard.h"

#ifdef _WIN32

#include <string>

namespace {

// The store is the registry's Software\QtProject under the user's key. For this
// program alone, that key is meanwhile an empty one of its own, opened only to
// be read: nothing is found there and nothing can be written. The system
// forgets it at the latest when the user logs off (it is volatile), and the
// guard removes it as it goes.
std::wstring emptyKeyName()
{
    return L"Software\\kavrel-font-editor empty key " + std::to_wstring(::GetCurrentProcessId());
}

// A guard made while another lives (a dialog hidden as it is set up) leaves
// the other's in place.
int livingGuards = 0;

} // namespace

QtDialogStateGuard::QtDialogStateGuard()
{
    if (livingGuards++ > 0)
        return;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, emptyKeyName().c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_READ,
                          nullptr, &emptyKey_, nullptr) != ERROR_SUCCESS) {
        emptyKey_ = nullptr;
        return;
    }
    if (::RegOverridePredefKey(HKEY_CURRENT_USER, emptyKey_) != ERROR_SUCCESS) {
        ::RegCloseKey(emptyKey_);
        ::RegDeleteKeyW(HKEY_CURRENT_USER, emptyKeyName().c_str());
        emptyKey_ = nullptr;
    }
}

QtDialogStateGuard::~QtDialogStateGuard()
{
    --livingGuards;
    if (!emptyKey_)
        return;
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    ::RegCloseKey(emptyKey_);
    ::RegDeleteKeyW(HKEY_CURRENT_USER, emptyKeyName().c_str());
}

#else

#include <QCoreApplication>
#include <QSettings>

// Elsewhere the store is a file (~/.config/QtProject.conf). Qt's settings go
// under the program's own file instead, where no folder can be: nothing is
// read from there, and nothing can be written.
QtDialogStateGuard::QtDialogStateGuard()
{
    const QString nowhere = QCoreApplication::applicationFilePath() + QStringLiteral("/settings");
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::NativeFormat, scope, nowhere);
}

#endif
