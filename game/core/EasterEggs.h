// Surprises behind typed codes. EasterEggs compares the typed text with four fixed codes and
// with the scene's own list; each match shows a text on the observation line and raises its
// event. YouTubersSecrets compares with the cellar puzzle's generated code: a match rings a
// phone and, after a random wait, brings the visiting character to the door; it also downloads
// pictures onto a renderer. EastersLoad puts a downloaded picture on an object, with a fallback
// when there is none. Typed letters are upper-cased as they are typed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Texture.h"

class BookPizzaPuzzle;

struct EasterEggContent {
    std::string YTName;  // the code
    std::string info;    // what the observation line shows
    eng::Event OnEasterActivate;
};

// The upper-case form of a typed character, the same in every locale: a to z and the Latin-1
// letters (so ñ gives Ñ); anything else is kept.
char32_t SetToUpper(char32_t c);

class EasterEggs : public eng::Component {
public:
    // The fixed codes, compared in upper case.
    static constexpr const char* kCodigo1 = "LIGHTSOUT";
    static constexpr const char* kCodigo2 = "NOESCAPE";
    static constexpr const char* kCodigo3 = "KNOCKKNOCK";
    static constexpr const char* kCodigoProbadores = "HOUSETESTERS";

    eng::Ref<eng::InputField> MyInput;    // receives the upper-casing hook
    eng::Ref<eng::InputField> UserInput;  // whose text is compared
    std::string USERINPUT;                // the text last compared
    std::string textoCodigo1, textoCodigo2, textoCodigo3, BRENMOORSTDTESTERS;
    eng::Event eventoCodigo1, eventoCodigo2, eventoCodigo3, B7StdTesEvent;
    std::vector<EasterEggContent> easterEggContent;

    void CheckPassword();
    void resetNames();

private:
    void Awake() override;
};

class YouTubersSecrets : public eng::Component {
public:
    eng::Ref<eng::InputField> MyInput, UserInput;
    std::string USERINPUT;
    eng::Ref<BookPizzaPuzzle> password;  // its code label holds the code
    eng::Event eventoCodigo3;
    std::string CallInfo, CallInfo2;
    std::string URLStrimer, URLStrimer2;  // picture addresses
    eng::Ref<eng::Renderer> RendererMy;   // receives a downloaded picture
    std::string ErrorInfo;
    eng::Event ErrorBad;  // a download failed
    float randTime = 0;   // the last random wait
    // The visiting character: its OriellaHere is called when the call's wait is over.
    eng::Ref<eng::SceneObject> OriellaNPc;

    // A match starts the call; a code not drawn yet matches nothing, and a confirmation while
    // the call is under way is ignored.
    void CheckPassword();
    eng::Routine callPhone();
    eng::Routine LoadImgCoroutineStr() { return Descargar(URLStrimer); }
    eng::Routine LoadImgCoroutineStr2() { return Descargar(URLStrimer2); }

private:
    void Awake() override;
    eng::Routine Descargar(std::string url);
    eng::RoutineHandle llamada_;
};

class EastersLoad : public eng::Component {
public:
    std::string URL;
    eng::Ref<eng::Renderer> thisRenderer;
    std::shared_ptr<eng::Texture> NoConnect;  // shown when the picture cannot be had

    eng::Routine Cargar();

private:
    void Start() override { StartRoutine(Cargar()); }
};
