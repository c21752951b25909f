#include "forms/mainform.h"
#include "platform/application.h"

TForm1* Form1 = nullptr;

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    guarded([&] {
        application.SetTitle(QStringLiteral("Kavrel font editor v0.4"));
        application.CreateForm(Form1);
        application.Run();
    });
    return 0;
}
