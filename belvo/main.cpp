// Start-up is wired in once the application object exists; until then the program only links its layers.
int main()
{
    return 0;
}
