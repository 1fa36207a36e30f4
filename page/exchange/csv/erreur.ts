// A CSV file refused for a known reason; its message is shown as it stands.
export class ErreurCsv extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'ErreurCsv';
  }
}
