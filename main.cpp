#include "forms/mainform.h"
#include "forms/questionform.h"
#include "platform/application.h"

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    guarded([&] {
        application.SetTitle(QStringLiteral("Kavrel font editor v0.4"));
        application.CreateForm(Form1);
        application.CreateForm(Form2);
        application.Run();
    });
    return 0;
}
