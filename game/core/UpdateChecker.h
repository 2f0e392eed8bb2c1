// Tells the menu when a newer version is available: requests a version record at start and
// again 1.5 s later, and raises an event when its status equals the new-version text.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

struct DataUpdate {
    std::string VersionAvailableStatus;
};

class UpdateChecker : public eng::Component {
public:
    static constexpr const char* kTextoVersionNueva = "update_available";
    static constexpr float kSegundaPeticion = 1.5f;

    std::string jsonURL;  // empty: the project setting "versionUrl"
    std::string VersionAvailableStatusA;
    eng::Event FirstShablonOn;
    eng::Event OnError;

    void NewsStrt();
    eng::Routine GetData(std::string url);
    eng::Routine StartDelayy();

private:
    void Start() override;
    std::string direccion() const;
};

// Writes the application's version into its own label.
class VersionGetter : public eng::Component {
public:
    eng::Ref<eng::Text> ver;

private:
    void Start() override;
};
